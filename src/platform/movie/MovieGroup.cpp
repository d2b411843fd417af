#include "platform/movie/MovieGroup.h"

#include "platform/movie/MovieScript.h"

#include <algorithm>
#include <cstdint>

namespace movie {

MovieGroup::MovieGroup(const Bounds& bounds, ThreadClock clock)
    : _bounds(bounds), _clock(std::move(clock)), _share(bounds.together), _collectAt(Mark(0))
{}

void MovieGroup::Join(MovieScript& member)
{
    _members.push_back(Member{&member, RecentRate(), member.GetScriptBytes(), false});
}

void MovieGroup::Leave(MovieScript& member)
{
    std::erase_if(_members, [&member](const Member& m) { return m.script == &member; });
    SetMarkOnceCollected();
}

MovieGroup::Member* MovieGroup::Find(const MovieScript& script)
{
    for (Member& member : _members)
    {
        if (member.script == &script)
            return &member;
    }
    return nullptr;
}

// After a stop the rest get about a second of the common share put by: they are judged on their
// frames from then on, neither on the frame after the stop alone nor on what came before it.
void MovieGroup::Enter(uint64_t frame)
{
    _nested.push_back(0.0);
    _frame = frame;
    if (_share.Allowance(frame) <= 0.0)
    {
        Member* heaviest = nullptr;
        double most = 0.0;
        for (Member& member : _members)
        {
            const double rate = member.rate.Before(frame);
            if (!member.script->IsStopped() && (!heaviest || rate > most))
            {
                heaviest = &member;
                most = rate;
            }
        }
        _share.Restart(_bounds.together.share * RecentRate::Frames);
        if (heaviest)
        {
            heaviest->script->StopOverShare();
            _unsettled = true;
        }
    }
    Settle();
}

// A load is a movie's own, bounded by its own ceiling: the frames count no more of it than a share,
// and what the movie takes lately none of it.
void MovieGroup::Take(MovieScript& member, double seconds, bool loading)
{
    double own = seconds;
    if (!_nested.empty())
    {
        own = std::max(0.0, seconds - _nested.back());
        _nested.pop_back();
    }
    if (!_nested.empty())
        _nested.back() += seconds;
    const double counted = loading ? std::min(own, _bounds.together.share) : own;
    _share.Take(counted);
    Member* m = Find(member);
    if (m && !loading)
        m->rate.Take(_frame, own);
}

// A member settles only between its calls; one under way settles as its call ends, and so the
// group stays unsettled until then.
void MovieGroup::Settle()
{
    if (!_unsettled)
        return;
    _unsettled = false;
    for (size_t i = 0; i < _members.size(); ++i)
    {
        if (!_members[i].script->Settle())
            _unsettled = true;
    }
    SetMarkOnceCollected();
}

bool MovieGroup::Claim(const MovieScript* claimant, size_t bytes, bool resting)
{
    if (!resting && !Fits(claimant, bytes, false))
        return false;
    _used += bytes;
    if (_used > _collectAt)
        AskCollections();
    return true;
}

void MovieGroup::Release(size_t bytes)
{
    _used -= std::min(bytes, _used);
    if (_collectAt != SIZE_MAX)
        _collectAt = std::min(_collectAt, Mark(_used));
}

bool MovieGroup::ClaimImage(const MovieScript* claimant, size_t bytes)
{
    if (!Fits(claimant, bytes, true) || !Claim(claimant, bytes, false))
        return false;
    _images += bytes;
    return true;
}

void MovieGroup::ReleaseImage(size_t bytes)
{
    _images -= std::min(bytes, _images);
    Release(bytes);
}

// The members that grew since they last collected are asked to: the ones between calls collect
// where the group next settles, one under way before its next instruction.
void MovieGroup::AskCollections()
{
    _collectAt = SIZE_MAX;
    for (Member& member : _members)
    {
        if (!member.script->IsStopped() && member.script->GetScriptBytes() > member.collected)
        {
            member.asked = true;
            member.script->WantCollection();
            _unsettled = true;
        }
    }
    SetMarkOnceCollected();
}

void MovieGroup::Collected(const MovieScript& member)
{
    ++_collections;
    if (Member* m = Find(member))
    {
        m->asked = false;
        m->collected = member.GetScriptBytes();
    }
    SetMarkOnceCollected();
}

// The next mark is set once the members asked to collect have done so, or stopped.
void MovieGroup::SetMarkOnceCollected()
{
    const bool pending = std::any_of(_members.begin(), _members.end(),
                                     [](const Member& m) { return m.asked && !m.script->IsStopped(); });
    if (_collectAt == SIZE_MAX && !pending)
        SetMark();
}

void MovieGroup::SetMark()
{
    for (Member& member : _members)
        member.asked = false;
    _collectAt = Mark(_used);
}

// A sixteenth of the bound below it at most, so that a script whose call is under way is asked to
// collect before a block of it would pass the bound: its garbage is then collected before its next
// instruction, and no other member pays for it. Past that point every claim asks the members that
// grew since they last collected.
size_t MovieGroup::Mark(size_t used) const
{
    const size_t gap = _bounds.memory / 16;
    const size_t room = _bounds.memory - std::min(used, _bounds.memory);
    return std::min(used + std::max(gap, room / 2), _bounds.memory - gap);
}

// The members between calls hold no allocation under way: their garbage is collected at once, even
// inside another member's allocator, before anyone is refused for it.
bool MovieGroup::Fits(const MovieScript* claimant, size_t bytes, bool images)
{
    const size_t bound = images ? GetImageBound() : _bounds.memory, held = images ? _images : _used;
    if (held <= bound && bytes <= bound - held)
        return true;
    if (bytes <= Room(images))
        return true;
    for (size_t i = 0; i < _members.size(); ++i)
    {
        Member& member = _members[i];
        if (member.script != claimant && member.script->GetScriptBytes() > member.collected)
            member.script->CollectBetweenCalls();
    }
    return bytes <= Room(images) || Pay(claimant, bytes, images);
}

// What stopped members hold is theirs no longer: it comes back as soon as no call of theirs is
// under way.
size_t MovieGroup::Room(bool images) const
{
    const size_t bound = images ? GetImageBound() : _bounds.memory;
    const size_t held = images ? _images : _used;
    const size_t kept = held - std::min(Returning(images), held);
    return bound - std::min(kept, bound);
}

bool MovieGroup::Pay(const MovieScript* claimant, size_t bytes, bool images)
{
    const size_t room = Room(images);
    auto holding = [images](const MovieScript& script) {
        return script.GetImageBytes() + (images ? 0 : script.GetScriptBytes());
    };
    MovieScript* payer = nullptr;
    size_t most = claimant ? holding(*claimant) : 0;
    for (Member& member : _members)
    {
        if (member.script != claimant && !member.script->IsStopped() && holding(*member.script) > most)
        {
            payer = member.script;
            most = holding(*payer);
        }
    }
    if (!payer || room + most < bytes)
        return false;
    payer->StopOutOfMemory();
    _unsettled = true;
    return true;
}

size_t MovieGroup::Returning(bool images) const
{
    size_t bytes = 0;
    for (const Member& member : _members)
    {
        if (member.script->IsStopped())
            bytes += member.script->GetImageBytes() + (images ? 0 : member.script->GetScriptBytes());
    }
    return bytes;
}

} // namespace movie
