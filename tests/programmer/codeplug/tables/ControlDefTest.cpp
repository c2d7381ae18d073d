// Dialog lines as records: fields, item counts, label places and the kind-specific parts.
#include "programmer/codeplug/tables/OptionTables.h"
#include "programmer/codeplug/tables/TControlDef.h"

#include <gtest/gtest.h>

#include <string>

// Feeds comma-separated dialog lines to TControlDef::parse and compares the records that come
// back. A line holds the group, the kind, four corner coordinates, the id and the label. After
// these comes a part that depends on the kind: a count with item names, or a length, alone or with
// flags, a picture or a list of ids. The later tests cover malformed lines and records that no
// factory has given a view.
TEST(ControlDef, LinesOfEveryKind) {
    struct Case {
        const char* line;
        uint16_t group, kind, id, items;
        TRect bounds, label;
        int32_t length;
    } cases[] = {
        {"1000,1,3,3,32,11,3005,S~t~andard,8,Memory Cleanup,Out of Range Indicator,Beep on Bad "
         "Data,Invert Data,Custom Display,Download Password,OTA Programming,PRC Character Set",
         1000, 1, 3005, 8, TRect(3, 3, 32, 11), TRect(3, 2, 13, 3), 8},
        {"1001,2,3,10,18,12,3023,Time ~F~ormat,2,12 Hour,24 Hour", 1001, 2, 3023, 2,
         TRect(3, 10, 18, 12), TRect(3, 9, 16, 10), 2},
        {"1003,3,20,11,24,12,3057,~~Battery Cycle,1,0,3", 1003, 3, 3057, 1, TRect(20, 11, 24, 12),
         TRect(20, 10, 35, 11), 1},
        {"1003,4,3,9,15,10,3044,~F~requency,9,999.99999", 1003, 4, 3044, 1, TRect(3, 9, 15, 10),
         TRect(3, 8, 14, 9), 9},
        {"1003,6,3,3,13,4,3065,~~Serial Number,10", 1003, 6, 3065, 1, TRect(3, 3, 13, 4),
         TRect(3, 2, 18, 3), 10},
        {"1003,7,20,5,34,6,3071,~~,14,5,3053,3054,3045,3057,3060", 1003, 7, 3071, 1,
         TRect(20, 5, 34, 6), TRect(20, 4, 22, 5), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto def = TControlDef::parse(c.line);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->group(), c.group);
        EXPECT_EQ(def->kind(), c.kind);
        EXPECT_EQ(def->id(), c.id);
        EXPECT_EQ(def->itemCount(), c.items);
        EXPECT_EQ(def->bounds(), c.bounds);
        // The label sits on the row above the control and is as wide as its raw text, tildes
        // included: "S~t~andard" has 10 characters, so a control at (3, 3) gets a label from x = 3
        // to 13 on row 2.
        EXPECT_EQ(def->labelBounds(), c.label);
        // For the two cluster kinds the length equals the item count; for the others it is the
        // first number after the label.
        EXPECT_EQ(def->length(), c.length);
    }
}

TEST(ControlDef, KindSpecificFields) {
    auto standard = TControlDef::parse(optionDialogLines[0]);
    ASSERT_EQ(standard->items().size(), 8u);
    EXPECT_EQ(standard->items().front(), "Memory Cleanup");
    EXPECT_EQ(standard->items().back(), "PRC Character Set");
    EXPECT_TRUE(standard->covers(3005));
    // Eight items take the ids 3005 to 3005 + 7 = 3012, so 3013 and 3004 are the nearest ids
    // outside.
    EXPECT_TRUE(standard->covers(3012));
    EXPECT_FALSE(standard->covers(3013));
    EXPECT_FALSE(standard->covers(3004));

    auto password = TControlDef::parse("1000,3,40,3,53,4,3015,Pager ~P~assword,10,1,1");
    // After the length 10 come two flags, first masked and then filter.
    EXPECT_EQ(password->masked(), 1);
    EXPECT_EQ(password->filter(), 1);
    EXPECT_EQ(password->labelText(), "Pager ~P~assword");

    auto frequency = TControlDef::parse("1003,4,3,9,15,10,3044,~F~requency,9,999.99999");
    EXPECT_EQ(frequency->picture(), "999.99999");

    auto second =
        TControlDef::parse("1003,8,39,5,53,6,3072,~~,14,8,3058,3059,3045,3062,3060,3053,3054,3071");
    // The tail is everything after the length 14, kept as one unsplit text for the control to
    // read.
    EXPECT_EQ(second->tail(), "8,3058,3059,3045,3062,3060,3053,3054,3071");
    EXPECT_EQ(second->labelText(), "~~");
}

TEST(ControlDef, ShortOrOddLines) {
    EXPECT_EQ(TControlDef::parse(""), nullptr);
    EXPECT_EQ(TControlDef::parse("1000,3,40,3,53,4,3015,Label"), nullptr); // no n
    // Consecutive commas make no empty field.
    auto def = TControlDef::parse("1000,,3,40,3,53,4,3015,Label,5,,0,3");
    ASSERT_NE(def, nullptr);
    // Both doubled commas close up: the kind is still the second field, and 5, 0, 3 are read as
    // length, masked and filter.
    EXPECT_EQ(def->kind(), 3);
    EXPECT_EQ(def->filter(), 3);
    // A length no table line can hold is cut, so that no control gets a huge buffer.
    EXPECT_EQ(TControlDef::parse("1000,3,1,1,5,2,3015,L,99999999,0,3")->length(),
              TControlDef::maxLength);
    // At the other end a negative length becomes 0.
    EXPECT_EQ(TControlDef::parse("1000,3,1,1,5,2,3015,L,-5,0,3")->length(), 0);
    // An unknown kind parses; it only gets no control.
    EXPECT_EQ(TControlDef::parse("1000,5,1,1,5,2,3015,L,3")->kind(), 5);
}

TEST(ControlDef, NoPrototypeWithoutAFactory) {
    auto def = TControlDef::parse("1003,3,20,8,26,9,3054,~~Frame,3,0,3");
    // Parsing alone makes no views, so both the prototype and a copy of it are null.
    EXPECT_EQ(def->control(), nullptr);
    EXPECT_EQ(def->copyControl(), nullptr);
}
