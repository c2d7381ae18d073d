#pragma once

#include "platform/clock/TClock.h"
#include "platform/clock/TSystemClock.h"

#include <chrono>

// Time in the PC's timer ticks, 18.2 a second, for waits such as "at least 73 ticks since
// the password prompt opened" before a pager is asked again. It sleeps only what is left.
class TTickTimer {
public:
    static constexpr double ticksPerSecond = 18.2;

    explicit TTickTimer(TClock& clock = TSystemClock::instance()) : clock_(clock) {}

    // The moment to measure from (the processor clock, read as t0).
    TClock::time_point now() const { return clock_.now(); }
    // Returns once at least `ticks` ticks have passed since `start`; at once when they have.
    void waitTicksSince(TClock::time_point start, unsigned ticks);

    static TClock::duration ticksToDuration(unsigned ticks);
    // The clock it measures with (the pager window's progress row keeps time on it too).
    TClock& clock() const { return clock_; }

private:
    TClock& clock_;
};
