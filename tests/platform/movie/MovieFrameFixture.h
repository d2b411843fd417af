#pragma once

// Movies whose frames cost what a test says on any machine, however loaded: they play in a group
// on the test's own clock, which a script's spin(seconds) moves by exactly that much and nothing
// else moves.
#include "MovieFixture.h"

#include <memory>
#include <string>

class MovieFrameTest : public MovieTest
{
protected:
    // Movies play in a group whose common share is out of the way of each movie's own.
    void SetUp() override;

    // Movies made from now on play in a group of these bounds, on the test's clock; with
    // `threadClock`, on the thread's own, for work that only it sees (long single instructions).
    void UseBounds(const movie::MovieGroup::Bounds& bounds, bool threadClock = false);
    // The group's clock, which the scripts read as the host's "Now".
    double Now() const { return _host.group->Now(); }
    // A loaded movie that can spin(seconds), with the log of its loading cleared.
    std::unique_ptr<movie::Movie> MakeSpinning(const std::string& script, const std::string& name = "test");
    // One frame of the movie: its timeline's update, the game's calls of `Work`, a paint of the
    // whole movie. Answers the time it took by the group's clock.
    double Play(movie::Movie& m, int workCalls = 0, double workSeconds = 0.0);
    // The game's frame ends: the next begins, and the host forgets the calls.
    void EndFrame();
    double PlayFrame(movie::Movie& m, int workCalls = 0, double workSeconds = 0.0)
    {
        const double taken = Play(m, workCalls, workSeconds);
        EndFrame();
        return taken;
    }

    double _clock = 0.0; // the test's, in seconds
};
