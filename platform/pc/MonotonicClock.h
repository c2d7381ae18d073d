#pragma once

#include <chrono>
#include <ctime>

namespace pc {

// CLOCK_MONOTONIC as a chrono clock: it never jumps when the time of day is set, so every
// timeout of the serial line is measured on it.
struct MonotonicClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<MonotonicClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
};

inline timespec toTimespec(MonotonicClock::duration d) {
    if (d.count() < 0) {
        d = MonotonicClock::duration::zero();
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(d);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((d - seconds).count())};
}

} // namespace pc
