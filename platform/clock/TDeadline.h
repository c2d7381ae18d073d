#pragma once

#include "platform/clock/TClock.h"

// A point in time some way ahead on a clock, for waits that are cut into several polls.
class TDeadline {
public:
    TDeadline(const TClock& clock, TClock::duration timeout)
        : clock_(clock), at_(clock.now() + timeout) {}

    TClock::time_point at() const { return at_; }
    bool expired() const { return clock_.now() >= at_; }
    // What is left, never negative.
    TClock::duration remaining() const {
        const auto left = at_ - clock_.now();
        return left.count() > 0 ? left : TClock::duration::zero();
    }

private:
    const TClock& clock_;
    TClock::time_point at_;
};
