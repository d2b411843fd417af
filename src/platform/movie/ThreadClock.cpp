/*
 * Reads the calling thread's CPU time, which the movie budgets count.
 */
#include "platform/movie/ThreadClock.h"

#include <ctime>

namespace movie {

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds plus nanoseconds: 2 s and 500,000,000 ns give 2.5.
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace movie
