#pragma once

#include "platform/pc/TClock.h"

namespace pc {

// The real clock: CLOCK_MONOTONIC, sleeping with clock_nanosleep on an absolute deadline
// (an interrupted sleep goes on towards the same deadline, so it never comes out short).
class TMonotonicClock final : public TClock {
public:
    time_point now() const override { return MonotonicClock::now(); }
    void sleepUntil(time_point deadline) override;

    // One instance serves the whole program; it holds no state.
    static TMonotonicClock& instance();
};

} // namespace pc
