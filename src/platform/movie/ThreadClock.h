#pragma once

#include <functional>

namespace movie {

// The time the movies' budgets count: their thread's CPU time, which a loaded machine does not
// stretch as it stretches the wall clock. A test may count time of its own instead.
using ThreadClock = std::function<double()>;

// The calling thread's CPU time, in seconds.
double ThreadSeconds();

} // namespace movie
