#pragma once

#include <ctime>

// The processor seconds the whole process spends, on every thread, while the body runs: on a
// shared machine a span of wall time says little of the work done in it.
template <class Body>
double ProcessorSeconds(Body body)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    body();
    return now() - start;
}
