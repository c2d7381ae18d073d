/*
 * Checks a clock that tests move by hand: its monotonic time and its time of day advance together,
 * but setting the time of day leaves the monotonic count alone.
 */
#include "platform/clock/TManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(TManualClock, MovesOnlyWhenToldAndKeepsItsTimeOfDay) {
    TManualClock c;
    const std::uint64_t start = c.milliseconds();
    EXPECT_EQ(c.milliseconds(), start);
    c.setLocalTime(23, 59, 59);
    c.advance(1500ms);
    EXPECT_EQ(c.milliseconds(), start + 1500);
    // 23:59:59 plus 1500 ms is 00:00:00.5, so the day rolls over to 2 and 500 ms remain to the
    // next second.
    std::tm t = c.localTime();
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_min, 0);
    EXPECT_EQ(t.tm_sec, 0);
    EXPECT_EQ(t.tm_mday, 2);
    EXPECT_EQ(c.msToNextSecond(), 500);
    c.setLocalTime(1999, 12, 31, 9, 41, 7);
    EXPECT_EQ(c.localTime().tm_year, 99);
    EXPECT_EQ(c.localTime().tm_hour, 9);
    // On a whole second the wait is the full 1000 ms, not 0.
    EXPECT_EQ(c.msToNextSecond(), 1000);
    EXPECT_EQ(c.milliseconds(), start + 1500);
}

TEST(TManualClock, ASleepMovesItToTheDeadlineAndIsRecorded) {
    TManualClock c;
    c.setLocalTime(10, 0, 0);
    const TClock::time_point start = c.now();
    c.sleepUntil(start + 250ms);
    EXPECT_EQ(c.now(), start + 250ms);
    EXPECT_EQ(c.localTime().tm_sec, 0);
    EXPECT_EQ(c.msToNextSecond(), 750);
    // A deadline already passed is noted, and the clock never goes back.
    c.sleepUntil(start);
    EXPECT_EQ(c.now(), start + 250ms);
    EXPECT_EQ(c.sleeps(), (std::vector<TClock::time_point>{start + 250ms, start}));
}

TEST(TManualClock, AReadStepMovesItAtEveryReading) {
    TManualClock c;
    const TClock::time_point start = c.now();
    c.setReadStep(200ms);
    // The step is added before the time is returned, so the first reading already shows 200 ms.
    EXPECT_EQ(c.now(), start + 200ms);
    EXPECT_EQ(c.now(), start + 400ms);
    c.setReadStep(TClock::duration::zero());
    EXPECT_EQ(c.now(), start + 400ms);
    EXPECT_TRUE(c.sleeps().empty());
}
