/*
 * Steps a fake clock through a 100 ms deadline: 40 ms remain after 60, it has expired at exactly
 * 100, and a second later the remainder is still zero.
 */
#include "platform/pc/TDeadline.h"

#include "tests/support/TFakeClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(TDeadline, RemainingShrinksToZeroAndNeverBelow) {
    TFakeClock clock;
    const pc::TDeadline deadline(clock, 100ms);
    EXPECT_FALSE(deadline.expired());
    EXPECT_EQ(deadline.remaining(), 100ms);
    clock.advance(60ms);
    EXPECT_EQ(deadline.remaining(), 40ms);
    clock.advance(40ms);
    EXPECT_TRUE(deadline.expired());
    clock.advance(1s);
    EXPECT_EQ(deadline.remaining(), pc::TClock::duration::zero());
}
