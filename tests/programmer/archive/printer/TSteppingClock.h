#pragma once

#include "platform/pc/TClock.h"

// A clock that moves on by a fixed step each time it is read, so that a bounded wait runs
// out after a few looks without the test waiting for it.
class TSteppingClock : public pc::TClock {
public:
    explicit TSteppingClock(duration step) : step_(step) {}
    time_point now() const override { return now_ += step_; }
    void sleepUntil(time_point deadline) override {
        if (deadline > now_) {
            now_ = deadline;
        }
    }

private:
    duration step_;
    mutable time_point now_ = time_point(std::chrono::hours(1));
};
