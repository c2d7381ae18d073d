#pragma once

#include "platform/views/TAppClock.h"

// The real clock: steady_clock for the milliseconds, the system's local time (CLOCK_REALTIME)
// for the wall.
class TSystemClock : public TAppClock {
public:
    std::uint64_t milliseconds() const override;
    std::tm localTime() const override;
    int msToNextSecond() const override;
};
