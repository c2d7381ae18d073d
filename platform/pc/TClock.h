#pragma once

#include "platform/pc/MonotonicClock.h"

namespace pc {

// What the timing code needs of a clock. The program uses TMonotonicClock; tests inject a
// clock of their own so that nothing has to sleep.
class TClock {
public:
    using time_point = MonotonicClock::time_point;
    using duration = MonotonicClock::duration;

    virtual ~TClock() = default;
    virtual time_point now() const = 0;
    // Returns at or after `deadline`; at once when it has passed.
    virtual void sleepUntil(time_point deadline) = 0;

    void sleepFor(duration d) { sleepUntil(now() + d); }
};

} // namespace pc
