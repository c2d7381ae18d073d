#pragma once

#include <cstdint>
#include <ctime>

// The application's source of time: a monotonic millisecond count for double clicks, mouse
// repeat and idle timing, and the local wall-clock time for views that show it. The program
// runs on a TSystemClock; tests inject a TManualClock. (The serial line's timing waits on
// another clock, pc::TClock, which can sleep; TFakeClock is its stand-in in tests.)
class TAppClock {
public:
    virtual ~TAppClock() = default;
    virtual std::uint64_t milliseconds() const = 0;
    virtual std::tm localTime() const = 0;
    // Milliseconds until localTime() shows the next second (1 to 1000 and a little): how
    // long a clock on the screen may sleep.
    virtual int msToNextSecond() const = 0;
};
