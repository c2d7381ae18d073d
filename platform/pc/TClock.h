#pragma once

#include "platform/pc/MonotonicClock.h"

namespace pc {

// What the timing code of the serial line and the pager transfers needs of a clock: the
// monotonic time and a sleep until a deadline. The program uses TMonotonicClock; tests inject
// TFakeClock (tests/support), which moves only when told, so that nothing has to sleep. (The
// view framework's events and the clock on the menu bar run on TAppClock instead.)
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
