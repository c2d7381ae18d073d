/*
 * Checks hintText, which turns a help context number into the text shown on the status line, over
 * a table whose contexts lie in four separate ranges. One test looks up hand-written samples at
 * and around the ends of the ranges; the other walks the ranges from end to end and compares which
 * contexts are empty. Together they notice a wrong range limit, a wrong offset into the table, and
 * a row added or lost.
 */
#include "programmer/shell/data/HintTable.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The space after the last code of a group also ends its hex escape, which would otherwise take in
// a following hex digit.
const std::string moveHint =
    "\x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done";
const std::string scrollHint = "\x18\x19\x1B\x1A Move single  Page-Up/Page-Down Scroll";

// Contexts in a gap, such as 999 or 1046, expect an empty hint, while 4000 and 65535 expect the
// same text.
struct Boundary {
    unsigned context;
    std::string hint;
};

// Both ends of every range, the contexts just outside them, and the places where a plain
// offset into the table would show the hint of the next range.
const Boundary boundaries[] = {
    {0, ""},
    {1, "Drag the title bar to move window"},
    {2, moveHint},
    {3, "Drag the window corner to resize window"},
    {4, ""},
    {999, ""},
    {1000, scrollHint},
    {1001, scrollHint},
    {1002, "File retrieval, archival and configuration setup "},
    {1014, ""},
    {1031, "Enlarge or restore the size of the active window"},
    {1042, "Press to acknowledge but reject conditions of message"},
    {1043, ""},
    {1044, ""},
    {1045, ""},
    {1046, ""}, // entry 50 is the hint of 2001
    {1999, ""},
    {2000, ""},
    {2001, "Enter directory path and file-name or file-name mask (i.e. *.S19)"},
    {2015, "Please enter the programmer password and press <Enter>"},
    {2021, "Please enter the pager download password and press <Enter>"},
    {2022, ""},
    {2024, ""},
    {2025, ""},
    {2030, ""}, // entry 79 is the hint of 3005
    {2999, ""},
    {3000, ""},
    {3004, ""},
    {3005, "Clear read and unlocked pages after the pager is powered off"},
    {3012, "Enable People's Republic of China numeric character set (China Only)"},
    {3013, ""},
    {3014, "Enter the pager custom display entry prompt (Numeric, Dash and Space)"},
    {3024, "Set the time format to military 24 hour (0-23hr)"},
    {3052, "Set power-up ZYRA(tm) search time to 4 minute"},
    {3063, "Enter timeout period for ZYRA(tm) reacquisition (Numeric, 6-60 min)"},
    {3064, "Activate the second code in the pager"},
    {3065, "Pager serial number (Read Only)"},
    {3066, ""},
    {3071, ""},
    {3999, ""},
    {4000, "Exit this Dialog Box"},
    {65535, "Exit this Dialog Box"},
};

} // namespace

TEST(HintTableTest, EachRangeAnswersFromItsOwnPartOfTheTable) {
    for (const Boundary& boundary : boundaries) {
        EXPECT_EQ(hintText(boundary.context), boundary.hint) << "context " << boundary.context;
    }
}

// The empty entries sit exactly where the table has them, so no row has slipped.
TEST(HintTableTest, EmptyEntriesAreTheTablesOwn) {
    const std::set<unsigned> empty = {0,    1014, 1024, 1028, 1029, 1043, 1044, 2000,
                                      2022, 2023, 2024, 3000, 3001, 3002, 3003, 3004,
                                      3013, 3016, 3017, 3029, 3055, 3056};
    int entries = 0;
    // The ranges hold 4 + 45 + 25 + 66 = 140 contexts, the count expected at the end.
    for (auto [first, last] : {std::pair{0u, 3u}, {1000u, 1044u}, {2000u, 2024u}, {3000u, 3065u}}) {
        for (unsigned context = first; context <= last; ++context, ++entries) {
            EXPECT_EQ(hintText(context).empty(), empty.count(context) == 1)
                << "context " << context;
            // The byte after the text must be zero, for empty hints too, so that data() can be
            // read as a C string.
            EXPECT_EQ(hintText(context).data()[hintText(context).size()], '\0');
        }
    }
    EXPECT_EQ(entries, 140);
}
