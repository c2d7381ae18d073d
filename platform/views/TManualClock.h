#pragma once

#include "platform/views/TAppClock.h"

// A clock that moves only when told to. The wall clock starts at 2000-01-01 00:00:00 local
// time and advances together with the milliseconds.
class TManualClock : public TAppClock {
public:
    std::uint64_t milliseconds() const override { return ms_; }
    std::tm localTime() const override;
    int msToNextSecond() const override { return static_cast<int>(1000 - wallMs_ % 1000); }

    void advance(std::uint64_t ms) {
        ms_ += ms;
        wallMs_ += static_cast<std::int64_t>(ms);
    }
    // Sets the local wall-clock time; the millisecond count is not touched.
    void setLocalTime(int year, int month, int day, int hour, int minute, int second);
    void setLocalTime(int hour, int minute, int second) {
        setLocalTime(2000, 1, 1, hour, minute, second);
    }

private:
    std::uint64_t ms_ = 0;
    // Local time as milliseconds since 1970 counted without time zone, so that no time zone
    // rule of the machine changes what a test sees.
    std::int64_t wallMs_ = 946684800LL * 1000;
};
