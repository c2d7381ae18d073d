// The group table: the built-in lines in their groups, defaults and rules at the first
// record, lines that have no slot, and running out of memory.
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "tests/programmer/codeplug/tables/PlainViews.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the group table from the built-in lines or from small tables of its own and walks the
// chains of records that result. idsOf() turns a chain into a list of ids, so that membership and
// order are compared in one step; an empty chain gives an empty list. Defaults and rules are
// looked up at the head of a chain, and the last test makes the factory throw in the middle of a
// build.
std::vector<uint16_t> idsOf(const TControlDef* head) {
    std::vector<uint16_t> ids;
    for (const TControlDef* p = head; p != nullptr; p = p->next()) {
        ids.push_back(p->id());
    }
    return ids;
}

} // namespace

TEST(OptionGroups, TheBuiltInTablesFillFiveGroups) {
    PlainViews factory;
    TOptionGroups groups;
    ASSERT_EQ(groups.build(factory), TOptionGroups::stOk);

    // The order of the chain counts and is not the order of the ids: 3015 comes before 3014.
    EXPECT_EQ(idsOf(groups.group(1000)), (std::vector<uint16_t>{3005, 3015, 3014}));
    EXPECT_EQ(idsOf(groups.group(1001)), (std::vector<uint16_t>{3018, 3019, 3023, 3021, 3025}));
    EXPECT_EQ(idsOf(groups.group(1002)),
              (std::vector<uint16_t>{3027, 3030, 3038, 3028, 3033, 3036}));
    EXPECT_EQ(idsOf(groups.group(1003)),
              (std::vector<uint16_t>{3065, 3043, 3044, 3045, 3053, 3054, 3057, 3064, 3058, 3059,
                                     3062, 3060, 3072, 3071}));
    EXPECT_EQ(idsOf(groups.group(1004)), (std::vector<uint16_t>{3049, 3063}));
    // The five groups 1000 to 1004 take slots 0 to 4, which leaves the others empty.
    for (std::size_t i = 5; i < TOptionGroups::slotCount; ++i) {
        EXPECT_EQ(groups.slot(i), nullptr);
    }
    // 999 lies just below the first group, 1016 and slot 16 just past the last; each has to give
    // null and not read outside the table.
    EXPECT_EQ(groups.group(999), nullptr);
    EXPECT_EQ(groups.group(1016), nullptr);
    EXPECT_EQ(groups.slot(16), nullptr);

    // Every line got its prototypes.
    for (std::size_t i = 0; i < 5; ++i) {
        for (const TControlDef* p = groups.slot(i); p != nullptr; p = p->next()) {
            EXPECT_NE(p->control(), nullptr) << p->id();
            EXPECT_NE(p->label(), nullptr) << p->id();
        }
    }
}

TEST(OptionGroups, DefaultsAndRulesSitAtTheFirstRecord) {
    PlainViews factory;
    TOptionGroups groups;
    ASSERT_EQ(groups.build(factory), TOptionGroups::stOk);

    const TControlDef* time = groups.group(1001);
    ASSERT_EQ(time->defaults().size(), 4u);
    EXPECT_EQ(time->defaults()[0].target, 3019);
    EXPECT_EQ(time->defaults()[1].target, 3023);
    EXPECT_EQ(time->defaults()[1].triggerItem, 3018);
    EXPECT_EQ(time->defaults()[3].triggerItem, 3020);
    // The item and its control differ here because 3020 is the second box of cluster 3019; in the
    // entries for 3018 the item is the first box.
    EXPECT_EQ(time->defaults()[3].triggerControl, 3019);
    // Only the head of the chain carries the lines, so a caller has to start from group() and not
    // from a later record.
    EXPECT_EQ(time->next()->defaults().size(), 0u);

    const TControlDef* address = groups.group(1003);
    ASSERT_EQ(address->defaults().size(), 5u);
    EXPECT_EQ(address->defaults()[0].text, "0000002"); // a text
    EXPECT_EQ(address->defaults()[2].text, "#0");      // a cluster word
    EXPECT_EQ(address->defaults()[4].target, 3072);
    ASSERT_EQ(address->rules().size(), 17u);
    EXPECT_EQ(address->rules()[0]->kind(), TOptionRule::rkPhaseFromCode);
    // Index 16 is the last of the 17 rules. Its trigger 3061 is the second button of cluster 3060.
    EXPECT_EQ(address->rules()[16]->kind(), TOptionRule::rkFrameOnSelect);
    EXPECT_EQ(address->rules()[16]->trigger(), 3061);

    EXPECT_EQ(groups.group(1002)->defaults().size(), 5u);
    EXPECT_EQ(groups.group(1000)->defaults().size(), 1u);
    EXPECT_EQ(groups.group(1000)->defaults()[0].text, "------------");
    EXPECT_EQ(groups.group(1004)->defaults().size(), 0u);
    EXPECT_EQ(groups.group(1000)->rules().size(), 0u);
}

TEST(OptionGroups, LinesWithoutASlotOrAGroupAreLeftOut) {
    const char* const dialog[] = {
        "999,3,1,1,5,2,3100,A,3,0,3",  "1016,3,1,1,5,2,3101,B,3,0,3", "1015,3,1,1,5,2,3102,C,3,0,3",
        "1000,9,1,1,5,2,3103,D,3,0,3", "1000,3,1,1,5,2,3104,E,3,0,3", "",
    };
    // The first line names a group that has no record. The second holds one whole pair, 3103 with
    // "x", and then 3104 without a text.
    const char* const defaults[] = {"1007,3104,3104,0,3103,#1", "1000,3104,3104,1,3103,x,3104", ""};
    // Of these only the second is kept: kind 7 is unknown, and group 1001 has no record that could
    // carry a rule.
    const char* const rules[] = {"1000,7,1,1,2,2", "1000,0,3104,3104,0,0", "1001,0,1,1,0,0", ""};
    PlainViews factory;
    TOptionGroups groups;
    ASSERT_EQ(groups.build(factory, dialog, defaults, rules), TOptionGroups::stOk);
    // 1015 is the highest group with a slot, so its line stays while those of 999 and 1016 are
    // left out.
    EXPECT_EQ(idsOf(groups.group(1015)), (std::vector<uint16_t>{3102}));
    // The unknown kind keeps its record but has no control, so its window cannot open.
    ASSERT_EQ(idsOf(groups.group(1000)), (std::vector<uint16_t>{3103, 3104}));
    EXPECT_EQ(groups.group(1000)->control(), nullptr);
    // The pair without a text is dropped; the rule of an unknown kind too.
    ASSERT_EQ(groups.group(1000)->defaults().size(), 1u);
    EXPECT_EQ(groups.group(1000)->defaults()[0].text, "x");
    ASSERT_EQ(groups.group(1000)->rules().size(), 1u);
    // A rule line alone does not bring a group into being.
    EXPECT_EQ(groups.group(1001), nullptr);
}

TEST(OptionGroups, RunningOutOfMemoryLeavesAnEmptyTable) {
    // These are zero-based numbers of the factory call that throws. The 30 built-in records need a
    // control and a label each, at least 60 calls, so even 41 falls inside the build, when many
    // records already exist.
    for (int failAt : {0, 5, 41}) {
        SCOPED_TRACE(failAt);
        PlainViews factory(failAt);
        TOptionGroups groups;
        // The bad_alloc from the factory arrives as a status and does not leave build().
        EXPECT_EQ(groups.build(factory), TOptionGroups::stNoMemory);
        for (std::size_t i = 0; i < TOptionGroups::slotCount; ++i) {
            // Slots that were filled before the failure have to be emptied as well.
            EXPECT_EQ(groups.slot(i), nullptr);
        }
        PlainViews healthy;
        EXPECT_EQ(groups.build(healthy), TOptionGroups::stOk); // and it can be built again
        EXPECT_NE(groups.group(1003), nullptr);
    }
}
