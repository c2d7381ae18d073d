#include "programmer/pager/service/TTickTimer.h"

#include <cmath>

TClock::duration TTickTimer::ticksToDuration(unsigned ticks) {
    // Rounded up, so that "at least N ticks" is never a nanosecond short.
    const double seconds = ticks / ticksPerSecond;
    return TClock::duration(static_cast<TClock::duration::rep>(std::ceil(seconds * 1e9)));
}

void TTickTimer::waitTicksSince(TClock::time_point start, unsigned ticks) {
    const auto until = start + ticksToDuration(ticks);
    if (clock_.now() < until) {
        clock_.sleepUntil(until);
    }
}
