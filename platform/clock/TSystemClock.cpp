#include "platform/clock/TSystemClock.h"

#include <time.h>

#include <cerrno>

void TSystemClock::sleepUntil(time_point deadline) {
    const timespec at = toTimespec(deadline.time_since_epoch());
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

std::tm TSystemClock::localTime() const {
    // The same clock as msToNextSecond, to the nanosecond: time() may still name the old
    // second for a tick after the new one began.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm result{};
    localtime_r(&now.tv_sec, &result);
    return result;
}

int TSystemClock::msToNextSecond() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Rounded up, and 2 ms later: the sleep is measured on the monotonic clock, which the
    // wall clock may drift from by a fraction of a millisecond per second.
    return static_cast<int>((999999999 - now.tv_nsec) / 1000000) + 1 + 2;
}

TSystemClock& TSystemClock::instance() {
    static TSystemClock clock;
    return clock;
}
