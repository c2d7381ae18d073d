#pragma once

#include "platform/pc/TClock.h"

#include <vector>

// A clock that only moves when told to: a sleep moves it to its deadline and is recorded,
// so a test sees what was waited for without waiting.
class TFakeClock : public pc::TClock {
public:
    time_point now() const override { return now_; }
    void sleepUntil(time_point deadline) override {
        sleeps.push_back(deadline);
        if (deadline > now_) {
            now_ = deadline;
        }
    }
    void advance(duration d) { now_ += d; }

    std::vector<time_point> sleeps;

private:
    time_point now_ = time_point(std::chrono::hours(1));
};
