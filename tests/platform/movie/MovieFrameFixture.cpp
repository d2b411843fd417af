/*
 * Puts the movies on a clock the test owns. SetUp makes a group with a wide common share and a
 * host callback that answers "Now" from the group's clock and, on "Spin", moves the test's clock.
 * Play advances, calls and paints one frame, then returns the time it took by that clock.
 */
#include "MovieFrameFixture.h"

namespace {

const char* const kSpin = "function spin(seconds) movie.call('Spin', seconds) end\n";

} // namespace

void MovieFrameTest::SetUp()
{
    MovieTest::SetUp();
    movie::MovieGroup::Bounds bounds;
    bounds.together = {1.0, 1000.0};
    UseBounds(bounds);
    _host.onCall = [this](const std::string& name) {
        if (name == "Now")
            _host.answer = movie::Value::FromNumber(Now());
        if (name != "Spin" || _host.args.empty())
            return;
        // On the test's clock the loop ends at once; on the thread's clock it busy-waits for that
        // much real time.
        const double until = Now() + _host.args[0].number;
        _clock = until;       // the test's clock moves at once
        while (Now() < until) // the thread's is worked away, where no instruction of the script runs
        {}
    };
}

void MovieFrameTest::UseBounds(const movie::MovieGroup::Bounds& bounds, bool threadClock)
{
    _host.group = threadClock ? std::make_shared<movie::MovieGroup>(bounds)
                              : std::make_shared<movie::MovieGroup>(bounds, [this] { return _clock; });
}

std::unique_ptr<movie::Movie> MovieFrameTest::MakeSpinning(const std::string& script, const std::string& name)
{
    auto m = Make(std::string(kSpin) + script, 64, 32, name);
    // Clearing the log after loading means tests count only the lines their own play prints.
    LogLines().clear();
    return m;
}

double MovieFrameTest::Play(movie::Movie& m, int workCalls, double workSeconds)
{
    const double start = Now();
    m.Advance(movie::Movie::FrameSeconds + 1e-9);
    for (int i = 0; i < workCalls; ++i)
        m.Call("Work", {movie::Value::FromNumber(workSeconds)});
    Render(m);
    return Now() - start;
}

void MovieFrameTest::EndFrame()
{
    ++_host.frame;
    _host.calls.clear();
}
