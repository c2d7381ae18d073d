#include "platform/clock/TSystemClock.h"

#include <gtest/gtest.h>

#include <time.h>

using namespace std::chrono_literals;

namespace {

// The seconds of CLOCK_REALTIME, the clock the time of day is read from (time() may lag it by
// a tick).
std::time_t realtimeSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

std::uint64_t steadyMilliseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

TEST(TSystemClock, CountsMillisecondsOnTheMonotonicClock) {
    const TClock& clock = TSystemClock::instance();
    const std::uint64_t before = steadyMilliseconds();
    const std::uint64_t ms = clock.milliseconds();
    const std::uint64_t after = steadyMilliseconds();
    EXPECT_LE(before, ms);
    EXPECT_LE(ms, after);
}

TEST(TSystemClock, ASleepNeverEndsBeforeItsDeadline) {
    TSystemClock& clock = TSystemClock::instance();
    const TClock::time_point deadline = clock.now() + 1ms;
    clock.sleepUntil(deadline);
    EXPECT_GE(clock.now(), deadline);
}

TEST(TSystemClock, TellsTheLocalTimeAndTheWaitForTheNextSecond) {
    const TClock& clock = TSystemClock::instance();
    const std::time_t before = realtimeSeconds();
    std::tm shown = clock.localTime();
    const std::time_t after = realtimeSeconds();
    const std::time_t seconds = std::mktime(&shown);
    EXPECT_LE(before, seconds);
    EXPECT_LE(seconds, after);
    // The rest of the second rounded up, and 2 ms for the drift between the clocks.
    const int wait = clock.msToNextSecond();
    EXPECT_GE(wait, 3);
    EXPECT_LE(wait, 1002);
}
