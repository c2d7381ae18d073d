// Rule lines: their parsing and what each kind recomputes.
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/codeplug/tables/TOptionRule.h"
#include "tests/programmer/codeplug/tables/FakeWindow.h"
#include "tests/programmer/codeplug/tables/PlainViews.h"

#include <gtest/gtest.h>

// Checks how rule lines are parsed and then runs the built-in rules of group 1003 on a window of
// plain values. A rule names a trigger item and the controls it reads or sets. When that item is
// applied, the rule may compute the phase or the frames from an address code, depending on which
// address type is chosen. apply() tells whether a rule exists for the item, and the log tells
// whether anything was changed.
TEST(RuleParse, KindsAndTheirPairs) {
    auto frame = TOptionRule::parse("2,3053,3053,3054,3054,3060,3060,3059,3059,77");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->kind(), TOptionRule::rkFrameFromCode);
    EXPECT_EQ(frame->trigger(), 3053);
    // Four pairs of control and item follow the kind; the 77 after them is not used.
    EXPECT_EQ(frame->pair(3).control, 3059);

    auto phase = TOptionRule::parse("3,3060,3061,3058,3058,3045,3045,1,1");
    EXPECT_EQ(phase->kind(), TOptionRule::rkPhaseOnSelect);
    // The trigger is the item of the first pair: 3061 is the second button of control 3060.
    EXPECT_EQ(phase->trigger(), 3061);
    EXPECT_EQ(phase->pair(2).control, 3045);
    EXPECT_EQ(phase->pair(3).control, 0); // fields beyond the kind's pairs are ignored

    auto marker = TOptionRule::parse("0,3045,3046");
    EXPECT_EQ(marker->kind(), TOptionRule::rkMarker);
    EXPECT_EQ(marker->trigger(), 3046);

    EXPECT_EQ(TOptionRule::parse("5,1,1,1,1"), nullptr);
    // A negative kind is refused like one that is too high.
    EXPECT_EQ(TOptionRule::parse("-1"), nullptr);
}

namespace {

class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(groups.build(factory), TOptionGroups::stOk);
        window.line(3053, "");
        window.line(3058, "0000002");
        window.line(3054, "5");
        window.line(3059, "6");
        window.radio(3045, 1);
        // Index 0 is Individual, the type under which Code A in 3053 decides.
        window.radio(3060, 0);
    }
    bool apply(uint16_t item) { return groups.group(1003)->applyRules(window, item); }
    std::string text(uint16_t id) { return window.controls.at(id).text; }
    uint16_t phase() { return window.controls.at(3045).word; }

    PlainViews factory;
    TOptionGroups groups;
    FakeWindow window;
};

} // namespace

TEST_F(Rules, TypingCodeAWithAnIndividualTypeSetsPhaseAndBothFrames) {
    window.controls[3053].text = "1";
    EXPECT_TRUE(apply(3053));
    // 1 / 4 is 0 in whole numbers, and 0 mod 4 gives phase 0, which is A.
    EXPECT_EQ(phase(), 0);
    window.controls[3053].text = "12";
    EXPECT_TRUE(apply(3053));
    EXPECT_EQ(phase(), 3); // 12 / 4 = 3: D
    EXPECT_EQ(text(3054), "0");
    EXPECT_EQ(text(3059), "0");
    window.controls[3053].text = "999999999";
    apply(3053);
    EXPECT_EQ(phase(), 3);
    // The frame is (code / 16) mod 128: 999999999 / 16 = 62499999, which leaves 31. The same sum
    // gives 0 for code 12.
    EXPECT_EQ(text(3054), "31"); // 62499999 mod 128
}

TEST_F(Rules, WithAGroupTypeCodeBDecidesAndCodeAChangesNothing) {
    window.controls[3060].word = 1;
    window.controls[3053].text = "123456";
    // True although the rule's condition fails, because the result only says that the item has a
    // rule.
    EXPECT_TRUE(apply(3053));
    EXPECT_TRUE(window.log.empty());

    window.controls[3058].text = "123456";
    EXPECT_TRUE(apply(3058));
    EXPECT_EQ(phase(), 0);
    // 123456 / 16 = 7716, and 7716 mod 128 = 36. Both frames take it, so Address 1 follows Code B
    // here.
    EXPECT_EQ(text(3059), "36");
    EXPECT_EQ(text(3054), "36");
}

TEST_F(Rules, ChoosingTheTypeRecomputesFromItsAddress) {
    window.controls[3053].text = "12";
    window.controls[3058].text = "123460";
    window.controls[3060].word = 1; // Group chosen
    // Item 3061 is the Group button, while 3060 is the id of the cluster and also its first item,
    // Individual.
    EXPECT_TRUE(apply(3061));
    EXPECT_EQ(phase(), 1); // (123460 / 4) mod 4
    EXPECT_EQ(text(3054), "36");
    EXPECT_TRUE(apply(3060)); // its condition fails: Individual is not chosen
    EXPECT_EQ(phase(), 1);

    window.controls[3060].word = 0;
    EXPECT_TRUE(apply(3060));
    // Back to Code A: 12 / 4 = 3 gives phase D, and the frames return to 0.
    EXPECT_EQ(phase(), 3);
    EXPECT_EQ(text(3054), "0");
    EXPECT_EQ(text(3059), "0");
}

TEST_F(Rules, MarkersMatchWithoutChangingAnything) {
    // 3045 to 3048 are the four buttons of the phase cluster, each of them a trigger of its own.
    for (uint16_t item : {3045, 3046, 3047, 3048, 3054, 3059, 3057, 3062, 3064}) {
        EXPECT_TRUE(apply(item)) << item;
    }
    EXPECT_TRUE(window.log.empty());
    EXPECT_FALSE(apply(3043)); // Inventory has no rule
    EXPECT_FALSE(apply(3044));
}
