/*
 * Reads CLOCK_MONOTONIC and sleeps on it, so a deadline built from now() is measured on one clock.
 */
#include "platform/pc/TMonotonicClock.h"

#include <cerrno>

namespace pc {

MonotonicClock::time_point MonotonicClock::now() noexcept {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

void TMonotonicClock::sleepUntil(time_point deadline) {
    const timespec at = toTimespec(deadline.time_since_epoch());
    // The error is the return value, not errno, hence the direct comparison.
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

TMonotonicClock& TMonotonicClock::instance() {
    static TMonotonicClock clock;
    return clock;
}

} // namespace pc
