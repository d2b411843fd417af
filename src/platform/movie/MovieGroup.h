#pragma once

#include "platform/movie/FrameShare.h"
#include "platform/movie/RecentRate.h"
#include "platform/movie/ThreadClock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace movie {

class MovieScript;

// The movies a host plays, budgeted together on top of each one's own bounds: however many movies
// a screen has, all of them share one part of the game's frames and one memory bound.
//
// Time: when the movies keep taking more than their common share for longer than its reserve
// lasts, the one that takes the most lately (RecentRate) is stopped, as a movie over its own share
// is. What is left is then judged over the next second or so of frames, and the next is stopped
// only if it still takes more than the share. A movie's load counts as one frame's share at most.
//
// Memory: the scripts and the images of the movies together keep to the bound, and the images to
// half of it, so that they cannot take the room the scripts need. As with one movie's limit, the
// bound counts garbage the collectors have yet to reach: once the memory in use passes a mark, the
// movies that grew since they last collected collect their garbage. The mark lies halfway between
// what is in use and the bound, or a sixteenth of the bound above what is in use, whichever is
// higher, but a sixteenth of the bound under it at most; it follows what is in use down. A block or
// image that would still pass the bound, or the images' half, is first made room for by the movies
// between calls collecting their garbage; failing that, the movie that holds the most (of both, or
// of images) pays: it is stopped and gives back what it held. When the one asking holds the most,
// its block is refused (the script is stopped as out of memory) or its image stays missing.
//
// The group never collects or closes a movie inside that movie's own allocator, nor inside a call
// of it: it asks, and the movie stops or collects where the group settles, at the start and end of
// an entry into any of its movies (or before its next instruction, a script whose call is under
// way).
class MovieGroup
{
public:
    struct Bounds
    {
        // One movie's share: several times the worst frame of the game's own movies (a few
        // milliseconds), and a frame of a game that runs at 50 frames a second. One frame may take
        // a quarter of a second, more than ten times the slowest frame of the game's screens and
        // short enough that the game does not visibly freeze; the reserve is more than that, so a
        // single slow frame is stopped by that ceiling, if at all, and never by the share.
        FrameShare::Figures movie = {0.020, 2.5, 0.25};
        // All the movies' share: one movie's and, beside it, ten times what all the movies of the
        // busiest screen take (half a millisecond a frame, a few when a screen loads). So a movie
        // that keeps to its own share is not stopped for the others, while of eight that each
        // take most of theirs all are stopped but the one the screen can carry.
        FrameShare::Figures together = {0.025, 2.5};
        // Twice what one movie may hold, and forty times what the game's busiest screen holds.
        size_t memory = 128u << 20;
    };

    MovieGroup() : MovieGroup(Bounds()) {}
    explicit MovieGroup(const Bounds& bounds, ThreadClock clock = ThreadSeconds);
    MovieGroup(const MovieGroup&) = delete;
    MovieGroup& operator=(const MovieGroup&) = delete;

    const Bounds& GetBounds() const { return _bounds; }
    // The thread time its movies count.
    double Now() const { return _clock(); }

    // The scripts of the group's movies, from when they are made until they are freed.
    void Join(MovieScript& member);
    void Leave(MovieScript& member);
    size_t GetMembers() const { return _members.size(); }

    // An entry into a member begins in `frame`, the game's frame number: when the movies have kept
    // taking more than their share for too long, the member that takes the most lately is stopped
    // (perhaps the one entered).
    void Enter(uint64_t frame);
    // The entry has returned after taking `seconds` of the thread's time. An entry made inside
    // another's (a movie calls the host, which calls another movie) is the inner member's time,
    // not the outer one's.
    void Take(MovieScript& member, double seconds, bool loading);
    // Stops and collections asked for meanwhile, of the members between calls.
    void Settle();

    // Bytes the script of `claimant` is to hold; false, and nothing taken, past the bound unless
    // another member pays. Always taken while `resting` (the state is made or collected, outside
    // any protected call, where a refusal would abort). Safe inside the script's allocator.
    bool Claim(const MovieScript* claimant, size_t bytes, bool resting);
    void Release(size_t bytes);
    // The same for the pixels of an image of `claimant`.
    bool ClaimImage(const MovieScript* claimant, size_t bytes);
    void ReleaseImage(size_t bytes);
    // The member has collected its garbage.
    void Collected(const MovieScript& member);

    size_t GetUsed() const { return _used; }
    size_t GetImageBytes() const { return _images; }
    // The most its images may hold together.
    size_t GetImageBound() const { return _bounds.memory / 2; }
    // The bytes in use past which the members collect their garbage; SIZE_MAX while they do.
    size_t GetMark() const { return _collectAt; }
    // Full collections its members made, for the record.
    size_t GetCollections() const { return _collections; }

private:
    struct Member
    {
        MovieScript* script;
        RecentRate rate;
        size_t collected;   // its script's bytes after it last collected its garbage
        bool asked = false; // to collect it
    };

    Member* Find(const MovieScript& script);
    // Whether `bytes` more fit (of images, or of all), once the members between calls have
    // collected their garbage or another has paid.
    bool Fits(const MovieScript* claimant, size_t bytes, bool images);
    size_t Room(bool images) const;
    // Another member that holds more than `claimant` (of images only, or of all) and would make
    // room for `bytes` pays: it is stopped. False when there is none.
    bool Pay(const MovieScript* claimant, size_t bytes, bool images);
    // What stopped members hold until they are closed.
    size_t Returning(bool images) const;
    void AskCollections();
    void SetMarkOnceCollected();
    void SetMark();
    size_t Mark(size_t used) const;

    Bounds _bounds;
    ThreadClock _clock;
    FrameShare _share;
    uint64_t _frame = 0;
    std::vector<Member> _members;
    std::vector<double> _nested; // an entry under way each, with the time of the entries inside it
    size_t _used = 0;            // bytes, images included
    size_t _images = 0;          // bytes
    size_t _collectAt;           // bytes in use past which the members collect; none while they do
    size_t _collections = 0;
    bool _unsettled = false; // stops or collections asked for and not yet done
};

} // namespace movie
