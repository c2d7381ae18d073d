#include "programmer/help/TTextLinesScroller.h"
#include "platform/views/TScrollBar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 64 by 14 view, as in the help window, with both scroll bars.
struct TScrollerParts {
    TScrollBar h{TRect(0, 15, 64, 16)};
    TScrollBar v{TRect(65, 0, 66, 14)};
    TTextLinesScroller s{TRect(0, 0, 64, 14), &h, &v, 75, 21};
};

} // namespace

TEST(TTextLinesScroller, StartsWithAllLinesEmptyAndTheFullRange) {
    TScrollerParts p;
    EXPECT_TRUE(p.s.valid(0));
    EXPECT_EQ(p.s.limit, (TPoint{75, 350}));
    for (int i : {0, 349}) {
        EXPECT_STREQ(p.s.line(i), "");
    }
    EXPECT_EQ(p.s.growMode, gfGrowHiX | gfGrowHiY);
}

TEST(TTextLinesScroller, ALineTakesAtMostTheMaximumWidth) {
    TScrollerParts p;
    p.s.setLine(std::string(80, 'x').c_str(), 3);
    EXPECT_EQ(std::string(p.s.line(3)), std::string(75, 'x'));
    p.s.setLine("short", 3);
    EXPECT_STREQ(p.s.line(3), "short");
    // Outside the store: ignored.
    p.s.setLine("lost", 350);
    p.s.setLine("lost", -1);
    EXPECT_STREQ(p.s.line(350), "");
    p.s.clearAll();
    EXPECT_STREQ(p.s.line(3), "");
}

TEST(TTextLinesScroller, TheVerticalRangeIsTheLineCountHeldBetween21And350) {
    struct Case {
        int lines;
        int limit;
    } cases[] = {{0, 21}, {5, 21}, {21, 21}, {30, 30}, {350, 350}, {351, 350}, {100000, 350}};
    for (const Case& c : cases) {
        TScrollerParts p;
        p.s.setLineCount(c.lines);
        EXPECT_EQ(p.s.limit, (TPoint{75, c.limit})) << c.lines;
        // The bars scroll up to the range less the view: a 74-character line moves by 11.
        EXPECT_EQ(p.v.maxVal, c.limit - 14) << c.lines;
        EXPECT_EQ(p.h.maxVal, 11) << c.lines;
    }
}
