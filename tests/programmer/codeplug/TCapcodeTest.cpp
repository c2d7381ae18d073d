#include "programmer/codeplug/model/TCapcode.h"

#include <gtest/gtest.h>

TEST(TCapcode, DefaultsComeFromTheCapcode) {
    const TCapcode code(1234567);
    EXPECT_EQ(code.phase(), 1); // B
    EXPECT_EQ(code.frame(), 104);
    EXPECT_FALSE(code.isGroup());
    EXPECT_TRUE(code.defaultsHold());
    EXPECT_FALSE(TCapcode(1234567, 5, 1, 0).defaultsHold());
    EXPECT_FALSE(TCapcode(1234567, 104, 0, 0).defaultsHold());
    EXPECT_TRUE(TCapcode(1234567, 104, 1, 1).isGroup());
    EXPECT_EQ(TCapcode::defaultPhase(12), 3);
    EXPECT_EQ(TCapcode::defaultFrame(12), 0);
}

TEST(TCapcode, IncrementWrapsWithinItsRange) {
    struct Case {
        uint32_t from;
        uint32_t by;
        uint32_t to;
    } cases[] = {
        // The short range: its first code, then steps of 1 and 2 up to and across its end.
        {1, 1, 2},
        {2009085, 2, 2009087},
        {2009086, 1, 2009087},
        {2009086, 2, 1},
        {2009087, 1, 1},
        {2009087, 2, 2},
        // The long range: from its first code, then up to and across its end.
        {2101249, 1, 2101250},
        {2101249, 2, 2101251},
        {999999997, 2, 999999999},
        {999999998, 1, 999999999},
        {999999998, 2, 2101249},
        {999999999, 1, 2101249},
        {999999999, 2, 2101250},
        {999999998, 3, 2101250},
        {100, 1, 101},
        {0xFFFFFFFF, 1, 0}, // a foreign value wraps without overflow
    };
    for (const auto& c : cases) {
        TCapcode code(c.from);
        code.increment(c.by);
        EXPECT_EQ(code.capcode(), c.to) << c.from << " + " << c.by;
    }
}

TEST(TCapcode, FrameAndPhaseFollowOnlyWhenTheyWereTheDefaults) {
    TCapcode defaults(1234567, 104, 1, 0);
    defaults.increment(1);
    EXPECT_EQ(defaults.capcode(), 1234568u);
    EXPECT_EQ(defaults.frame(), 104);
    EXPECT_EQ(defaults.phase(), 2); // C

    TCapcode chosen(1234567, 5, 1, 0);
    chosen.increment(1);
    EXPECT_EQ(chosen.capcode(), 1234568u);
    EXPECT_EQ(chosen.frame(), 5);
    EXPECT_EQ(chosen.phase(), 1);
}

TEST(TCapcode, GroupAddressesDoNotMove) {
    TCapcode group(500, 31, 1, 1);
    group.incrementIfIndividual();
    EXPECT_EQ(group.capcode(), 500u);
    // Built from the capcode alone, it holds the defaults, so its frame is recomputed for 501.
    TCapcode single(500);
    single.incrementIfIndividual();
    EXPECT_EQ(single.capcode(), 501u);
    EXPECT_EQ(single.frame(), TCapcode::defaultFrame(501));
    single.setFrame(9);
    single.setPhase(0);
    EXPECT_EQ(single.frame(), 9);
    EXPECT_EQ(single.phase(), 0);
}
