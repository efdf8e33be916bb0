#pragma once
#include <ctime>

namespace LorqBench {

// This thread's CPU time in seconds: the machine may be shared, and a bench's loops run on its
// own thread, so wall time would count other people's work.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace LorqBench
