// The movies of a host together: one share of the game's frames and one memory bound, on top of
// each movie's own. Movies that each keep within their own bounds but together take more are
// stopped, the one that takes the most lately first, until what is left fits; each stop is one
// line. Time is the test's clock, which only the scripts' spins move.
#include "MovieFrameFixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kStopped =
    "took more than its share of the frames and was stopped; the movie is stopped and draws nothing from now on";
const char* const kOutOfMemory = "not enough memory; the movie is stopped and draws nothing from now on";

// A common share the test spends in about a second; each movie's own is not at issue.
movie::MovieGroup::Bounds TimeBounds(double share, double reserve)
{
    movie::MovieGroup::Bounds bounds;
    bounds.movie.reserve = 100.0;
    bounds.together = {share, reserve};
    return bounds;
}

std::string Name(int milliseconds) { return "m" + std::to_string(milliseconds); }

// A movie that takes `milliseconds` a frame in its update, after a load of `loadSeconds`.
std::string Weighing(int milliseconds, double loadSeconds = 0.0)
{
    return "spin(" + std::to_string(loadSeconds) + ")\n" + "function Update(dt) spin(" +
           std::to_string(milliseconds / 1000.0) + ") movie.invalidate(0, 0, 1, 1) end";
}

} // namespace

// Eight movies of 4 to 18 ms a frame, each under its own share of 20 ms, 88 ms together against a
// common share of 35: the four heaviest are stopped, in order, and the 28 ms left play on.
TEST_F(MovieFrameTest, MoviesOverTheirCommonShareAreStoppedHeaviestFirstUntilTheRestFits)
{
    UseBounds(TimeBounds(0.035, 0.5));
    const int weights[] = {4, 12, 18, 8, 16, 6, 14, 10}; // milliseconds a frame
    std::vector<std::unique_ptr<movie::Movie>> movies;
    for (int weight : weights)
        movies.push_back(MakeSpinning(Weighing(weight), Name(weight)));
    LogLines().clear();
    auto stopped = [&] {
        std::vector<int> names;
        for (size_t i = 0; i < movies.size(); ++i)
        {
            if (!movies[i]->IsLoaded())
                names.push_back(weights[i]);
        }
        return names;
    };
    std::vector<int> stops; // the frames at which each was stopped
    for (int frame = 0; frame < 1000; ++frame)
    {
        for (auto& m : movies)
            Play(*m);
        EndFrame();
        if (stopped().size() > stops.size())
            stops.push_back(frame);
    }
    EXPECT_EQ(stopped(), (std::vector<int>{12, 18, 16, 14})) << "the four heaviest, no other";
    std::vector<std::string> order; // the movies in the order their lines came
    for (const std::string& line : LogLines())
        order.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(order, (std::vector<std::string>{"Movie \"swf/m18.lua\"", "Movie \"swf/m16.lua\"",
                                               "Movie \"swf/m14.lua\"", "Movie \"swf/m12.lua\""}));
    EXPECT_EQ(LogCount(kStopped), 4) << ::testing::PrintToString(LogLines());
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[0], 9) << "the reserve of 0.5 s spent at 53 ms a frame";
    for (size_t i = 1; i < stops.size(); ++i)
        EXPECT_GE(stops[i] - stops[i - 1], 10) << "the rest judged over frames, not on the one after a stop";
}

// The movie stopped is the one that takes the most now, however long the others have played and
// whatever their loads or an earlier stop took: a newcomer of 19 ms a frame beside movies of 4 to
// 6 that fitted the share of 12 is the one stopped, and a newcomer that only loaded long is not.
TEST_F(MovieFrameTest, TheMovieStoppedIsTheOneThatTakesTheMostNow)
{
    struct Weight
    {
        const char* name;
        int milliseconds;
        double loadSeconds = 0.0;
    };
    struct Case
    {
        const char* what;
        std::vector<Weight> playing; // for minutes before the newcomer comes
        Weight newcomer;
        std::set<std::string> stopped;
    };
    const Case cases[] = {
        {"a newcomer beside movies that have played long", {{"hud", 4}, {"radar", 5}}, {"hostile", 19}, {"hostile"}},
        {"a newcomer after a stop", {{"hud", 4}, {"radar", 5}, {"panel", 6}}, {"hostile", 19}, {"panel", "hostile"}},
        {"a newcomer beside movies that loaded long",
         {{"hud", 4, 1.5}, {"radar", 5, 1.5}},
         {"hostile", 19},
         {"hostile"}},
        {"a lighter newcomer that loaded long beside a heavy movie",
         {{"hud", 4}, {"radar", 7}},
         {"label", 6, 1.9},
         {"radar"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseBounds(TimeBounds(0.012, 0.2));
        std::vector<std::unique_ptr<movie::Movie>> movies;
        std::vector<std::string> names;
        auto add = [&](const Weight& w) {
            movies.push_back(MakeSpinning(Weighing(w.milliseconds, w.loadSeconds), w.name));
            names.push_back(w.name);
        };
        auto play = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame)
            {
                for (auto& m : movies)
                    Play(*m);
                EndFrame();
            }
        };
        for (const Weight& w : c.playing)
            add(w);
        play(1800); // a minute, and more than enough for a stop among them and the calm after it
        const std::vector<std::string> before = LogLines();
        add(c.newcomer);
        play(600);
        LogLines().insert(LogLines().begin(), before.begin(), before.end());
        std::set<std::string> stopped;
        for (size_t i = 0; i < movies.size(); ++i)
        {
            if (!movies[i]->IsLoaded())
                stopped.insert(names[i]);
        }
        EXPECT_EQ(stopped, c.stopped);
        EXPECT_EQ(LogCount(kStopped), int(c.stopped.size())) << ::testing::PrintToString(LogLines());
        EXPECT_EQ(LogLines().size(), c.stopped.size());
    }
}

// A movie that calls the host, which calls another movie, has taken only its own time: the other
// movie's is the other's. Counted twice, the two would pass a share they fit, and the caller would
// look the heavier.
TEST_F(MovieFrameTest, TimeInAnotherMovieCalledThroughTheHostIsTheOthers)
{
    struct Case
    {
        const char* what;
        double share;
        bool calledStopped;
    };
    const Case cases[] = {
        {"the called movie takes the most", 0.010, true},
        {"the two fit the share together", 0.020, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseBounds(TimeBounds(c.share, 0.2));
        auto caller = MakeSpinning("function Update(dt) spin(0.002) movie.call('Poke') end", "caller");
        auto called = MakeSpinning("function Work(seconds) spin(seconds) end", "called");
        const auto spin = _host.onCall;
        _host.onCall = [&](const std::string& name) {
            if (name == "Poke")
                called->Call("Work", {movie::Value::FromNumber(0.015)});
            else
                spin(name);
        };
        for (int frame = 0; frame < 300; ++frame)
            PlayFrame(*caller);
        _host.onCall = spin;
        EXPECT_EQ(called->IsLoaded(), !c.calledStopped);
        EXPECT_TRUE(caller->IsLoaded());
        EXPECT_EQ(LogCount("Movie \"swf/called.lua\": the script took more than its share"), c.calledStopped ? 1 : 0)
            << ::testing::PrintToString(LogLines());
        EXPECT_EQ(LogLines().size(), c.calledStopped ? 1u : 0u);
        LogLines().clear();
    }
}

// Movies in a group of `memory` bytes, stepped frame by frame. The group's clock stands still:
// time is not what these cases are about.
class MovieMemoryTest : public MovieTest
{
protected:
    void UseMemory(size_t memory)
    {
        _bounds.memory = memory;
        _host.group = std::make_shared<movie::MovieGroup>(_bounds, [] { return 0.0; });
    }
    // Eight movies of one script, in the group in use.
    void MakeEight(const std::string& script)
    {
        _movies.clear();
        for (int i = 0; i < 8; ++i)
            _movies.push_back(Make(script, 64, 32, "m" + std::to_string(i)));
        LogLines().clear();
    }
    // Answers the most the group held after any movie's frame.
    size_t Play(int frames, size_t playing = 8)
    {
        size_t most = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            for (size_t i = 0; i < playing; ++i)
            {
                _movies[i]->Advance(movie::Movie::FrameSeconds);
                most = std::max(most, _host.group->GetUsed());
            }
            ++_host.frame;
        }
        return most;
    }
    static movie::Image Pixels(int side, uint32_t color)
    {
        movie::Image image;
        image.width = image.height = side;
        image.pixels.assign(size_t(side) * side, color);
        return image;
    }

    movie::MovieGroup::Bounds _bounds;
    std::vector<std::unique_ptr<movie::Movie>> _movies;
};

// Eight movies that each keep 1 MB texts, six at most, want 48 MB against a common bound of 24:
// each movie that asks for a block past the bound while it holds the most is stopped as out of
// memory, and freed, and the others go on to hold all they want. The group never holds more than
// its bound.
TEST_F(MovieMemoryTest, TheMoviesTogetherKeepToOneMemoryBound)
{
    UseMemory(24u << 20);
    MakeEight("local base = ('x'):rep(2 ^ 20) local kept, n = {}, 0\n"
              "function Update(dt) if n < 6 then n = n + 1 kept[n] = base .. n end end\n"
              "function Count() return n end");
    EXPECT_LE(Play(10), _bounds.memory);
    int survivors = 0;
    for (auto& m : _movies)
    {
        if (!m->IsLoaded())
            continue;
        ++survivors;
        EXPECT_EQ(m->Call("Count", {}).number, 6) << "a movie left standing holds all it wants";
    }
    EXPECT_GE(survivors, 2);
    EXPECT_LE(survivors * 7, 24) << "the survivors hold 7 MB each";
    EXPECT_EQ(LogCount(kOutOfMemory), 8 - survivors) << ::testing::PrintToString(LogLines());
    EXPECT_EQ(LogLines().size(), size_t(8 - survivors));
    EXPECT_LT(_host.group->GetUsed(), size_t(survivors) * (8u << 20)) << "the stopped movies were freed";
}

// Movies that throw away texts of megabytes would fill the common bound with garbage their own
// collectors have yet to reach: the movies collect once the group passes its mark, which lies
// below the bound and follows what they hold down, so none is stopped. Only the movies that grew
// since the last mark collect: one movie's garbage costs the seven beside it nothing.
TEST_F(MovieMemoryTest, GarbageOfAllTheMoviesIsCollectedBeforeItFillsTheirBound)
{
    // Holds 4 MB and throws 4 MB away a frame.
    const char* const throwing = "local big = 'x' for i = 1, 22 do big = big .. big end local n = 0\n"
                                 "function Update(dt) n = n + 1 local s = big .. n end";
    // Grows to 14 MB, a megabyte an update, and throws 2 MB away an update.
    const char* const holding = R"(
local keep, n, tick, b = {}, 0, 0, ('y'):rep(1024)
function Update(dt)
    tick = tick + 1
    if n < 14 then n = n + 1 keep[n] = b:rep(1023) .. "held" .. n end
    local g = b:rep(1024) .. tick .. "g"
end
)";
    struct Case
    {
        const char* what;
        size_t memory;
        const char* script;
        size_t peak;            // bytes the group holds at most
        size_t givenBack = 0;   // bytes a ninth movie held, and gave back when freed, before they play
        size_t playing = 8;     // movies of the eight played
        size_t collections = 0; // at most, when counted
    };
    // Eight movies of 4 MB hold 32 of 64: the mark lies 16 MB above, and a text of 4 MB passes it.
    const size_t markAndAText = 52u << 20;
    const Case cases[] = {
        {"eight movies that hold a sixteenth of the bound and throw as much away a frame", 64u << 20, throwing,
         markAndAText},
        {"eight movies that hold 112 MB of 128 and throw 2 MB away an update", 128u << 20, holding, 128u << 20},
        {"after a movie that held most of the rest of the bound is freed", 64u << 20, throwing, markAndAText,
         20u << 20},
        // The seven collect their loads' garbage once; the one, once every few frames.
        {"one movie's garbage beside seven movies that hold theirs", 64u << 20, throwing, markAndAText, 0, 1, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseMemory(c.memory);
        MakeEight(c.script);
        if (c.givenBack > 0)
        {
            auto big = Make("kept, b = {}, ('z'):rep(2 ^ 20) for i = 1, " + std::to_string(c.givenBack >> 20) +
                            " do kept[i] = b .. i end");
            ASSERT_TRUE(big->IsLoaded());
            EXPECT_GT(_host.group->GetUsed(), c.givenBack);
        }
        const size_t before = _host.group->GetCollections();
        EXPECT_LE(Play(40, c.playing), c.peak) << "collected at the mark, not when the bound is reached";
        for (auto& m : _movies)
            EXPECT_TRUE(m->IsLoaded());
        EXPECT_TRUE(LogLines().empty()) << ::testing::PrintToString(LogLines());
        if (c.collections > 0)
        {
            EXPECT_LE(_host.group->GetCollections() - before, c.collections) << "one collection a mark";
        }
    }
}

// Near the bound the mark still lies under it: beside a movie that holds most of the bound, one
// that throws texts away collects its garbage before a block of it would pass the bound, and
// neither is stopped. A mark at or past the bound would never be passed, and the one that holds
// the most would pay for the other's garbage.
TEST_F(MovieMemoryTest, GarbageNearTheBoundIsCollectedBeforeItReachesIt)
{
    UseMemory(64u << 20);
    auto holder = Make("kept, b = {}, ('h'):rep(2 ^ 20) for i = 1, 41 do kept[i] = b .. i end", 64, 32, "holder");
    auto thrower = Make("held, b = {}, ('t'):rep(2 ^ 20) for i = 1, 18 do held[i] = b .. i end local n = 0\n"
                        "function Update(dt) n = n + 1 local s = b .. n end",
                        64, 32, "thrower");
    ASSERT_TRUE(holder->IsLoaded());
    ASSERT_TRUE(thrower->IsLoaded());
    LogLines().clear();
    for (int frame = 0; frame < 40; ++frame)
    {
        thrower->Advance(movie::Movie::FrameSeconds);
        ++_host.frame;
    }
    EXPECT_TRUE(holder->IsLoaded());
    EXPECT_TRUE(thrower->IsLoaded());
    EXPECT_TRUE(LogLines().empty()) << ::testing::PrintToString(LogLines());
}

// An error that is a number is logged as the interpreter writes it, and nothing is allocated in
// the script once its call has returned: at the group's mark the text would make the group
// collect the script inside its own allocator, and in a call through the host with the group
// full it would be refused and the memory error would jump over the host's call.
TEST_F(MovieMemoryTest, AnErrorThatIsANumberIsLoggedWithoutAllocating)
{
    UseMemory(16u << 20);
    movie::MovieGroup& group = *_host.group;
    auto m = Make("function Fail(n) movie.call('Fill') error(n, 0) end\n"
                  "function Update(dt) movie.call('Again') end");
    ASSERT_TRUE(m->IsLoaded());
    struct Case
    {
        const char* what;
        bool throughTheHost;
        double number;
        const char* logged;
        std::function<size_t()> fill; // bytes that take the group where the case says
    };
    const Case cases[] = {
        {"at the mark", false, 12345.678, "12345.678", [&] { return group.GetMark() - group.GetUsed(); }},
        {"through the host with the group full", true, -0.1 / 3, "-0.033333333333333",
         [&] { return _bounds.memory - group.GetUsed(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogLines().clear();
        size_t filled = 0;
        bool returned = false;
        _host.onCall = [&](const std::string& name) {
            if (name == "Fill")
            {
                filled = c.fill();
                ASSERT_TRUE(group.Claim(nullptr, filled, false));
            }
            if (name == "Again")
            {
                m->Call("Fail", {movie::Value::FromNumber(c.number)});
                returned = true;
            }
        };
        if (c.throughTheHost)
            m->Advance(movie::Movie::FrameSeconds);
        else
            m->Call("Fail", {movie::Value::FromNumber(c.number)});
        _host.onCall = nullptr;
        group.Release(filled);
        ++_host.frame;
        EXPECT_EQ(returned, c.throughTheHost) << "the host's call returned";
        EXPECT_EQ(LogLines(), std::vector<std::string>{"Movie \"swf/test.lua\": " + std::string(c.logged) + "\n"});
        EXPECT_TRUE(m->IsLoaded());
    }
}

// Two movies that name images up to their own bounds take no room from the rest: images together
// keep to half the common bound, so the scripts keep theirs, and when an image would pass it the
// movie that holds the most images pays. Six movies that hold little go on drawing theirs and
// growing; the two are stopped, each when another needed the room it held.
TEST_F(MovieMemoryTest, ImagesOfTwoMoviesStarveNoOther)
{
    UseMemory(16u << 20);
    for (int i = 1; i <= 16; ++i)
        _host.images["big" + std::to_string(i)] = Pixels(512, 0xFF0000FFu); // a megabyte each
    _host.images["small"] = Pixels(16, 0xFF00FF00u);
    _host.images["mid"] = Pixels(256, 0xFFFF0000u);
    const std::string greedy = R"(
function Draw(c)
    for i = 1, 16 do c:image("big" .. i, 0, 0, 1, 1) end
end
function Grow() grown = {} for i = 1, 2 ^ 17 do grown[i] = i end end
)";
    const std::string modest = R"(
local kept, later = {}, false
function Later() later = true movie.invalidate() end
function Update(dt) local n = table.getn(kept) if later and n < 4 then kept[n + 1] = ('k'):rep(2 ^ 18) .. n end end
function Draw(c)
    c:image("small", 0, 0, 32, 32)
    if later then c:image("mid", 32, 0, 32, 32) end
end
)";
    std::vector<std::unique_ptr<movie::Movie>> modestOnes;
    for (int i = 0; i < 6; ++i)
        modestOnes.push_back(Make(modest, 64, 32, "modest" + std::to_string(i)));
    auto first = Make(greedy, 64, 32, "greedyA");
    auto second = Make(greedy, 64, 32, "greedyB");
    LogLines().clear();
    for (auto& m : modestOnes)
        ASSERT_TRUE(Render(*m));
    Render(*first);
    EXPECT_LE(_host.group->GetImageBytes(), _host.group->GetImageBound());
    first->Call("Grow", {});
    EXPECT_TRUE(first->IsLoaded()) << "its images left its script the room it needs";
    Render(*second);
    EXPECT_FALSE(first->IsLoaded()) << "it held the most images when the second wanted room";
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_LE(_host.group->GetImageBytes(), _host.group->GetImageBound());
    for (int frame = 0; frame < 8; ++frame)
    {
        for (auto& m : modestOnes)
        {
            if (frame == 0)
                m->Call("Later", {});
            m->Advance(movie::Movie::FrameSeconds);
            ASSERT_TRUE(Render(*m)) << "a movie that holds little draws on";
        }
        ++_host.frame;
    }
    EXPECT_FALSE(second->IsLoaded()) << "it held the most images when a modest movie wanted room";
    for (auto& m : modestOnes)
    {
        EXPECT_TRUE(m->IsLoaded());
        EXPECT_EQ(Pixel(*m, 8, 8), 0xFF00FF00u);
        EXPECT_EQ(Pixel(*m, 40, 8), 0xFFFF0000u);
    }
    EXPECT_EQ(LogCount("modest"), 0) << ::testing::PrintToString(LogLines());
    EXPECT_EQ(LogCount("Movie \"swf/greedyA.lua\": " + std::string(kOutOfMemory)), 1);
    EXPECT_EQ(LogCount("Movie \"swf/greedyB.lua\": " + std::string(kOutOfMemory)), 1);
    EXPECT_LE(_host.group->GetUsed(), _bounds.memory);
}

// A movie that holds little is not refused for what another holds: a block past the common bound
// stops the movie that holds the most, which gives back all it held, and the block is taken.
TEST_F(MovieMemoryTest, ABlockPastTheBoundStopsTheMovieThatHoldsTheMost)
{
    UseMemory(16u << 20);
    auto heavy = Make("kept, b = {}, ('h'):rep(2 ^ 20) for i = 1, 10 do kept[i] = b .. i end", 64, 32, "heavy");
    auto light = Make("local t, b = {}, ('l'):rep(2 ^ 20)\n"
                      "function Update(dt) local n = table.getn(t) if n < 6 then t[n + 1] = b .. n end end\n"
                      "function Count() return table.getn(t) end",
                      64, 32, "light");
    ASSERT_TRUE(heavy->IsLoaded());
    LogLines().clear();
    for (int frame = 0; frame < 6; ++frame)
    {
        light->Advance(movie::Movie::FrameSeconds);
        ++_host.frame;
    }
    EXPECT_TRUE(light->IsLoaded());
    EXPECT_EQ(light->Call("Count", {}).number, 6);
    EXPECT_FALSE(heavy->IsLoaded());
    EXPECT_EQ(LogCount("Movie \"swf/heavy.lua\": " + std::string(kOutOfMemory)), 1)
        << ::testing::PrintToString(LogLines());
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_LE(_host.group->GetUsed(), _bounds.memory);
}

// A movie gives back everything it held, its images too, when it is stopped as when it is freed:
// a stopped movie's image no longer keeps another's out, and a freed one leaves the group.
TEST_F(MovieMemoryTest, AStoppedOrFreedMovieGivesBackItsImages)
{
    struct Case
    {
        const char* what;
        bool freed;
    };
    for (const Case& c : {Case{"stopped", false}, Case{"freed", true}})
    {
        SCOPED_TRACE(c.what);
        UseMemory(8u << 20);
        _host.images["first"] = Pixels(1024, 0xFF00FF00u); // 4 MB, the most images may hold together
        _host.images["second"] = Pixels(1024, 0xFFFF0000u);
        auto holder = Make("function Draw(c) c:image('first', 0, 0, 32, 32) end\n"
                           "function RunAway() while true do end end",
                           64, 32, "holder");
        ASSERT_TRUE(Render(*holder));
        EXPECT_EQ(Pixel(*holder, 8, 8), 0xFF00FF00u);
        EXPECT_EQ(_host.group->GetImageBytes(), 4u << 20);
        if (c.freed)
            holder.reset();
        else
            holder->Call("RunAway", {});
        EXPECT_EQ(_host.group->GetImageBytes(), 0u);
        EXPECT_EQ(_host.group->GetMembers(), c.freed ? 0u : 1u);
        if (c.freed)
        {
            EXPECT_EQ(_host.group->GetUsed(), 0u) << "its script and images";
        }
        auto next = Make("function Draw(c) c:image('second', 0, 0, 32, 32) end", 64, 32, "next");
        ASSERT_TRUE(Render(*next));
        EXPECT_EQ(Pixel(*next, 8, 8), 0xFFFF0000u);
    }
}

// A script between its calls is collected when the group asks, even with the group past its bound:
// what the collector asks for then (a smaller string table) is taken. Refused there, outside any
// protected call, it would abort the game.
TEST_F(MovieMemoryTest, AMovieBetweenCallsCollectsInAFullGroup)
{
    UseMemory(16u << 20);
    movie::MovieGroup& group = *_host.group;
    auto m = Make("function Churn() local t = {} for i = 1, 20000 do t[i] = 'k' .. i end end\n"
                  "function Ready() return true end");
    m->Call("Churn", {}); // a string table of thousands of names, which it no longer needs
    const size_t collections = group.GetCollections();
    // Past the bound by more than the collection frees, as a movie that pays leaves it for a moment.
    const size_t fill = _bounds.memory - group.GetUsed() + (4u << 20);
    ASSERT_TRUE(group.Claim(nullptr, fill, true)) << "past the mark: the movie is asked to collect";
    group.Settle();
    EXPECT_EQ(group.GetCollections(), collections + 1);
    group.Release(fill);
    ++_host.frame;
    EXPECT_TRUE(m->Call("Ready", {}).boolean);
    EXPECT_TRUE(LogLines().empty()) << ::testing::PrintToString(LogLines());
}

// The bound is the most the group holds: a claim that reaches it exactly is taken, a byte more is
// not, and what is released may be claimed again. Images keep to half of it: one that would pass
// that stays missing.
TEST_F(MovieTest, TheCommonMemoryBoundTakesUpToItselfAndNoMore)
{
    movie::MovieGroup::Bounds bounds;
    bounds.memory = 1u << 20;
    movie::MovieGroup group(bounds);
    EXPECT_TRUE(group.Claim(nullptr, bounds.memory - 1, false));
    EXPECT_TRUE(group.Claim(nullptr, 1, false)) << "at the bound";
    EXPECT_FALSE(group.Claim(nullptr, 1, false)) << "a byte past it";
    EXPECT_EQ(group.GetUsed(), bounds.memory);
    group.Release(1);
    EXPECT_TRUE(group.Claim(nullptr, 1, false));
    group.Release(bounds.memory);
    EXPECT_TRUE(group.ClaimImage(nullptr, bounds.memory / 2)) << "images at their half";
    EXPECT_FALSE(group.ClaimImage(nullptr, 1)) << "a byte past it";
    EXPECT_TRUE(group.Claim(nullptr, bounds.memory / 2, false)) << "the scripts keep the other half";

    bounds.memory = 8u << 20;
    _host.group = std::make_shared<movie::MovieGroup>(bounds);
    movie::Image image;
    image.width = image.height = 1024; // 4 MB of pixels
    image.pixels.assign(size_t(1024) * 1024, 0xFF00FF00u);
    _host.images["first"] = image;
    _host.images["second"] = image;
    auto m = Make("function Draw(c) c:image('first', 0, 0, 32, 32) c:image('second', 32, 0, 32, 32) end");
    ASSERT_TRUE(Render(*m));
    EXPECT_EQ(Pixel(*m, 8, 8), 0xFF00FF00u) << "the first image fits beside the script";
    EXPECT_NE(Pixel(*m, 40, 8), 0xFF00FF00u) << "the second would pass the images' half";
    EXPECT_EQ(LogCount("image \"second\": the movies' images together would take more than 4 MB"), 1)
        << ::testing::PrintToString(LogLines());
}
