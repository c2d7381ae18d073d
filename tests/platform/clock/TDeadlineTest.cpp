/*
 * Steps a hand-moved clock through a 100 ms deadline and past its end, so that remaining time and
 * expiry are checked at exact instants without real waiting.
 */
#include "platform/clock/TDeadline.h"

#include "platform/clock/TManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(TDeadline, RemainingShrinksToZeroAndNeverBelow) {
    TManualClock clock;
    const TDeadline deadline(clock, 100ms);
    EXPECT_FALSE(deadline.expired());
    EXPECT_EQ(deadline.remaining(), 100ms);
    clock.advance(60ms);
    EXPECT_EQ(deadline.remaining(), 40ms);
    clock.advance(40ms);
    EXPECT_TRUE(deadline.expired());
    clock.advance(1s);
    EXPECT_EQ(deadline.remaining(), TClock::duration::zero());
}
