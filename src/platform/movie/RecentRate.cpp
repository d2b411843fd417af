#include "platform/movie/RecentRate.h"

#include <cmath>

namespace movie {

namespace {

constexpr double kKeep = 1.0 - 1.0 / RecentRate::Frames; // what a frame weighs beside the next

} // namespace

void RecentRate::Take(uint64_t frame, double seconds)
{
    if (_begun && frame != _frame)
    {
        const uint64_t closed = frame > _frame ? frame - _frame : 1; // a frame number that goes back starts one
        const double keep = std::pow(kKeep, double(closed - 1));
        _sum = (_sum * kKeep + _taken) * keep;
        _weight = (_weight * kKeep + 1.0) * keep + (1.0 - keep) / (1.0 - kKeep);
        _taken = 0.0;
    }
    _begun = true;
    _frame = frame;
    _taken += seconds;
}

// The frame under way is closed as Take would close it, and the empty frames after it.
double RecentRate::Before(uint64_t frame) const
{
    if (!_begun)
        return 0.0;
    double sum = _sum, weight = _weight;
    if (frame > _frame)
    {
        const double keep = std::pow(kKeep, double(frame - _frame - 1));
        sum = (sum * kKeep + _taken) * keep;
        weight = (weight * kKeep + 1.0) * keep + (1.0 - keep) / (1.0 - kKeep);
    }
    return weight > 0.0 ? sum / weight : 0.0;
}

} // namespace movie
