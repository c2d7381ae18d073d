#pragma once

#include "platform/clock/TClock.h"

#include <vector>

// A clock that moves only when told to, for tests and benchmarks: by advance(); by a sleep,
// which moves it to its deadline and is recorded, so that a test sees what was waited for
// without waiting; and, given a read step, by that step at every reading of now(), so that a
// bounded wait that only looks at the clock runs out after a few looks. The time of day starts
// at 2000-01-01 00:00:00 local time and moves with the monotonic time.
class TManualClock final : public TClock {
public:
    time_point now() const override;
    void sleepUntil(time_point deadline) override;
    std::tm localTime() const override;
    int msToNextSecond() const override { return static_cast<int>(1000 - wallMs() % 1000); }

    void advance(duration d) { now_ += d; }
    // Zero, the default: reading the clock does not move it.
    void setReadStep(duration step) { readStep_ = step; }
    // Sets the local time of day; the monotonic time is not touched.
    void setLocalTime(int year, int month, int day, int hour, int minute, int second);
    void setLocalTime(int hour, int minute, int second) {
        setLocalTime(2000, 1, 1, hour, minute, second);
    }

    // The deadline of every sleep, in order.
    const std::vector<time_point>& sleeps() const { return sleeps_; }

private:
    // The local time as milliseconds since 1970 counted without time zone, so that no time
    // zone rule of the machine changes what a test sees.
    std::int64_t wallMs() const;

    // Not at zero, so that a time point left at zero stands out as never set.
    mutable time_point now_ = time_point(std::chrono::hours(1));
    duration readStep_ = duration::zero();
    // The time of day less the monotonic time.
    duration wallOffset_ = std::chrono::seconds(946684800) - std::chrono::hours(1);
    std::vector<time_point> sleeps_;
};
