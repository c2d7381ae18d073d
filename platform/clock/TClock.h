#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

// The program's one source of time. The monotonic time, which never jumps when the time of day
// is set, measures every timeout and wait: the serial line's, the printer's and the event
// loop's double clicks and mouse repeat. The local time of day is what the menu bar's clock
// shows. The program runs on TSystemClock; tests and benchmarks on TManualClock, which moves
// only when told to, so that nothing has to sleep.
class TClock {
public:
    // The monotonic time as a chrono clock of its own, so that its time points never mix with
    // another clock's.
    struct Monotonic {
        using duration = std::chrono::nanoseconds;
        using rep = duration::rep;
        using period = duration::period;
        using time_point = std::chrono::time_point<Monotonic>;
        static constexpr bool is_steady = true;

        // CLOCK_MONOTONIC.
        static time_point now() noexcept;
    };
    using duration = Monotonic::duration;
    using time_point = Monotonic::time_point;

    virtual ~TClock() = default;
    virtual time_point now() const = 0;
    // Returns at or after `deadline`; at once when it has passed.
    virtual void sleepUntil(time_point deadline) = 0;
    virtual std::tm localTime() const = 0;
    // Milliseconds until localTime() shows the next second (1 to 1000 and a little): how long
    // a clock on the screen may sleep.
    virtual int msToNextSecond() const = 0;

    // now() in whole milliseconds, what the event loop counts in.
    std::uint64_t milliseconds() const;

    // A span as poll and clock_nanosleep take it; a negative one is zero.
    static timespec toTimespec(duration d);
};
