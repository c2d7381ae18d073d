// Default lines in an open window: values, hiding, showing again and the cascade.
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "tests/programmer/codeplug/tables/FakeWindow.h"
#include "tests/programmer/codeplug/tables/PlainViews.h"

#include <gtest/gtest.h>

namespace {

// Runs the built-in default lines against a window of plain values. SetUp builds the groups, each
// test fills in the controls it needs, and evaluate() runs the lines of one group for the item
// that changed. When a line's condition holds, its targets are hidden and given their default
// values; otherwise they are shown again with the values they have by then. Hiding a target can
// set off further lines that depend on it.
class Defaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(groups.build(factory), TOptionGroups::stOk); }
    bool evaluate(uint16_t group, uint16_t item) {
        // The lines hang on the first record of a group, which is what group() returns; it is null
        // for a group without records, so only filled groups may be asked for.
        return groups.group(group)->evaluateDefaults(window, item);
    }
    // at() throws for an id the test did not set up, where operator[] would add the control and so
    // change what hasControl() answers.
    bool hidden(uint16_t id) { return window.controls.at(id).hidden; }
    uint16_t word(uint16_t id) { return window.controls.at(id).word; }

    PlainViews factory;
    TOptionGroups groups;
    FakeWindow window;
};

} // namespace

TEST_F(Defaults, TimeOffHidesFourControlsAndOnShowsOnlyTwo) {
    window.checks(3018, 1);
    window.checks(3019, 3); // Time Stamping and Date Enabled
    window.radio(3023, 1);
    window.checks(3021, 2);
    window.radio(3025, 1);

    window.controls[3018].word = 0;
    EXPECT_TRUE(evaluate(1001, 3018));
    // Lines for 3018 name only 3019 and 3023 as targets. The other two are reached through 3019,
    // whose word becomes 0 and so clears both of its items.
    for (uint16_t id : {3019, 3023, 3021, 3025}) {
        EXPECT_TRUE(hidden(id)) << id;
        EXPECT_EQ(word(id), 0) << id;
    }

    window.controls[3018].word = 1;
    EXPECT_TRUE(evaluate(1001, 3018));
    EXPECT_FALSE(hidden(3019));
    EXPECT_FALSE(hidden(3023));
    EXPECT_TRUE(hidden(3021)); // until Time Stamping is marked
    EXPECT_TRUE(hidden(3025)); // until Date Enabled is marked

    window.controls[3019].word = 1;
    EXPECT_TRUE(evaluate(1001, 3019));
    EXPECT_FALSE(hidden(3021));
    EXPECT_TRUE(hidden(3025));
    window.controls[3019].word = 3;
    // The argument is the item, not the cluster: 3020 is the second box of 3019, and the word 3
    // has its bit 1 set.
    EXPECT_TRUE(evaluate(1001, 3020));
    EXPECT_FALSE(hidden(3025));
}

TEST_F(Defaults, CompletelySilentGivesFiveDefaultsThatStayAfterwards) {
    window.checks(3027, 1);
    window.checks(3028, 1);
    window.checks(3030, 7);
    window.radio(3033, 2);
    window.radio(3036, 0);
    window.radio(3038, 4);
    EXPECT_TRUE(evaluate(1002, 3027));
    // For check boxes the default is a bit mask, so 2 in 3030 leaves just the second box marked;
    // for radio buttons it is an index, so 1 chooses the second button.
    const std::pair<uint16_t, uint16_t> expected[] = {
        {3028, 0}, {3030, 2}, {3033, 1}, {3036, 1}, {3038, 1}};
    for (auto [id, value] : expected) {
        EXPECT_TRUE(hidden(id)) << id;
        EXPECT_EQ(word(id), value) << id;
    }
    window.controls[3027].word = 0;
    // Emptied so that the comparison below sees this evaluation alone: five "show" entries and no
    // "word" entry, which proves that no value is written when the controls come back.
    window.log.clear();
    EXPECT_TRUE(evaluate(1002, 3027));
    for (auto [id, value] : expected) {
        EXPECT_FALSE(hidden(id)) << id;
        EXPECT_EQ(word(id), value) << id; // not the earlier ones
    }
    EXPECT_EQ(window.log, (std::vector<std::string>{"show 3028", "show 3030", "show 3033",
                                                    "show 3036", "show 3038"}));
}

TEST_F(Defaults, SecondAddressOffGivesTextsAndWords) {
    window.checks(3064, 0);
    window.line(3058, "000123457");
    window.line(3059, "36");
    window.radio(3060, 1);
    window.line(3062, "2");
    window.line(3072, "");
    EXPECT_TRUE(evaluate(1003, 3064));
    EXPECT_EQ(window.controls[3058].text, "0000002");
    EXPECT_EQ(window.controls[3059].text, "0");
    // A cluster gets a word where the input lines get a text; the table marks such a word with a
    // leading #.
    EXPECT_EQ(word(3060), 0);
    EXPECT_EQ(window.controls[3062].text, "4");
    EXPECT_EQ(window.controls[3072].text, "0");
    for (uint16_t id : {3058, 3059, 3060, 3062, 3072}) {
        EXPECT_TRUE(hidden(id)) << id;
    }
}

TEST_F(Defaults, ADisabledTargetKeepsWhatItHas) {
    window.checks(3005, 0); // Custom Display (item 4) not marked
    window.line(3014, "12-34");
    window.controls[3014].disabled = true;
    // Item 3009 is box 3009 - 3005 = 4, and the word 0 leaves it unmarked, so the line's condition
    // holds. The disabled target is still passed over completely, without even a "hide" in the
    // log.
    EXPECT_TRUE(evaluate(1000, 3009));
    EXPECT_EQ(window.controls[3014].text, "12-34");
    EXPECT_TRUE(window.log.empty());

    window.controls[3014].disabled = false;
    EXPECT_TRUE(evaluate(1000, 3009));
    EXPECT_EQ(window.controls[3014].text, "------------");
    window.controls[3005].word = 1 << 4;
    // With bit 4 set the target is shown again, but the text "12-34" that was overwritten does not
    // return.
    EXPECT_TRUE(evaluate(1000, 3009));
    EXPECT_FALSE(hidden(3014));
    EXPECT_EQ(window.controls[3014].text, "------------");
}

TEST_F(Defaults, MatchedMeansATriggerLineExists) {
    EXPECT_FALSE(evaluate(1000, 3005)); // Memory Cleanup triggers nothing
    EXPECT_FALSE(evaluate(1003, 3053));
    // A trigger whose controls the window does not have: matched, nothing done.
    EXPECT_TRUE(evaluate(1000, 3009));
    // The log would hold an entry even for a control that does not exist, so an empty log means
    // that no change was attempted.
    EXPECT_TRUE(window.log.empty());
}

TEST(DefaultsCascade, ATableThatNamesItselfEnds) {
    const char* const dialog[] = {"1000,1,1,1,9,2,3100,A,1,On", ""};
    const char* const defaults[] = {"1000,3100,3100,0,3100,#0", ""};
    const char* const rules[] = {""};
    PlainViews factory;
    TOptionGroups groups;
    ASSERT_EQ(groups.build(factory, dialog, defaults, rules), TOptionGroups::stOk);
    FakeWindow window;
    window.checks(3100, 0);
    // The line's only target is its own trigger, and the 0 it gives fulfils its condition once
    // more. Returning from this call at all is the main thing tested.
    EXPECT_TRUE(groups.group(1000)->evaluateDefaults(window, 3100));
    EXPECT_TRUE(window.controls[3100].hidden);
}
