#pragma once

#include <cstdint>

namespace movie {

// What a movie takes of the game's frames lately: the thread time of its frames, averaged over
// about the last second of them, each frame weighing a thirtieth less than the one after it. A
// frame it took nothing in counts as one that took nothing; a movie that began a few frames ago
// is judged on those few frames alone, so a newcomer's rate is its own from the start.
class RecentRate
{
public:
    // The frames of the window: a second of the movies' timeline.
    static constexpr double Frames = 30.0;

    // Adds to what `frame` took; a later frame closes the earlier ones.
    void Take(uint64_t frame, double seconds);
    // Seconds a frame over the frames before `frame`: the one under way does not count yet.
    double Before(uint64_t frame) const;

private:
    bool _begun = false;
    uint64_t _frame = 0;  // the frame under way
    double _taken = 0.0;  // seconds in it
    double _sum = 0.0;    // weighed seconds of the frames before it
    double _weight = 0.0; // weighed count of those frames
};

} // namespace movie
