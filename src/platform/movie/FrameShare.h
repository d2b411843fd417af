#pragma once

#include <cstdint>
#include <limits>

namespace movie {

// What a movie, or the movies of a host together, may take of the game's frames in thread time:
// all the entries of one frame together (the timeline's updates, the paints, the host's calls and
// the canvas work they do). A frame that takes less than the share puts the rest by, up to the
// reserve; a frame that takes more draws on it. So a slow frame now and then (a script loading,
// the first paint of a whole screen) is carried, while what keeps taking more than its share
// spends the reserve, in about `reserve` seconds of the game's time once it takes most of each
// frame. No frame takes more than `most`, whatever is put by: a long frame now and then freezes
// the game however rarely it comes.
class FrameShare
{
public:
    struct Figures
    {
        double share;                                          // thread seconds a frame
        double reserve;                                        // thread seconds put by at most
        double most = std::numeric_limits<double>::infinity(); // thread seconds of one frame
    };
    explicit FrameShare(const Figures& figures) : _figures(figures), _reserve(figures.reserve) {}

    // The thread time that may still be taken in `frame`, the game's frame number, before more
    // than the share has been taken for too long, or the frame takes its most; frames since the
    // last call are closed first.
    double Allowance(uint64_t frame);
    // Thread time taken in the current frame.
    void Take(double seconds) { _taken += seconds; }
    double GetShare() const { return _figures.share; }
    // Nothing is owed from the current frame on, and `reserve` is put by: after a stop, what is
    // left is judged on the frames that follow, not on what came before.
    void Restart(double reserve);

private:
    Figures _figures;
    uint64_t _frame = 0;
    double _taken = 0.0; // seconds in the current frame
    double _reserve;
};

} // namespace movie
