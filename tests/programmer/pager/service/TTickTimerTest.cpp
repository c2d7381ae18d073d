/*
 * Checks on a manual clock, without real waiting, how ticks of 1/18.2 s become durations and how a
 * wait counts from a given start.
 */
#include "programmer/pager/service/TTickTimer.h"

#include "platform/clock/TManualClock.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(TTickTimer, SeventyThreeTicksAreAboutFourSeconds) {
    const auto span = TTickTimer::ticksToDuration(73);
    EXPECT_GE(span, std::chrono::nanoseconds(4'010'989'010)); // 73 / 18.2 s, rounded up
    EXPECT_LT(span, std::chrono::nanoseconds(4'010'989'012));
}

TEST(TTickTimer, SleepsOnlyWhatIsLeftOfTheTicks) {
    TManualClock clock;
    TTickTimer ticks(clock);
    const auto t0 = ticks.now();
    clock.advance(1s); // the user took a second at the prompt
    ticks.waitTicksSince(t0, 73);
    ASSERT_EQ(clock.sleeps().size(), 1u);
    // The clock records the time to wake up and not a length: about 4.01 s after t0, so the second
    // already spent is not waited again.
    EXPECT_EQ(clock.sleeps()[0], t0 + TTickTimer::ticksToDuration(73));
}

TEST(TTickTimer, DoesNotSleepWhenTheTicksHavePassed) {
    TManualClock clock;
    TTickTimer ticks(clock);
    const auto t0 = ticks.now();
    clock.advance(5s);
    ticks.waitTicksSince(t0, 73);
    EXPECT_TRUE(clock.sleeps().empty());
}
