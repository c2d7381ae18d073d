#pragma once

#include "platform/clock/TClock.h"

// The real clock: CLOCK_MONOTONIC for the time, sleeping with clock_nanosleep on an absolute
// deadline (an interrupted sleep goes on towards the same deadline, so it never comes out
// short), and the system's local time (CLOCK_REALTIME) for the time of day.
class TSystemClock final : public TClock {
public:
    time_point now() const override { return Monotonic::now(); }
    void sleepUntil(time_point deadline) override;
    std::tm localTime() const override;
    int msToNextSecond() const override;

    // One instance serves the whole program; it holds no state.
    static TSystemClock& instance();
};
