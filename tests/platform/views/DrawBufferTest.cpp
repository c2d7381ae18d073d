// The line buffer views compose their output in.
#include "platform/views/TDrawBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises TDrawBuffer, a row of character and attribute cells filled by the move and put calls,
// and TManualClock, whose time passes only through advance. The helper reads characters back
// through operator[], while attributes are checked cell by cell. Each test has its own buffer or
// clock, so their order does not matter.
std::string chars(const TDrawBuffer& b, int from, int n) {
    std::string s;
    for (int i = from; i < from + n; ++i) {
        s.push_back(static_cast<char>(b[i].ch));
    }
    return s;
}

} // namespace

TEST(DrawBuffer, MoveCStrSwitchesToTheHighlightAtEachTilde) {
    TDrawBuffer b;
    // The low byte 0x70 colours plain text and the high byte 0x74 the text between tildes. Tildes
    // take up no cell, so the x of Exit lands at 2 + 6 = 8.
    b.moveCStr(2, "~F~ile E~x~it", 0x7470);
    EXPECT_EQ(chars(b, 2, 9), "File Exit");
    EXPECT_EQ(b[2].attr, 0x74);
    EXPECT_EQ(b[3].attr, 0x70);
    EXPECT_EQ(b[8].attr, 0x74);
    EXPECT_EQ(b[9].attr, 0x70);
    EXPECT_EQ(b[11].attr, 0x07); // untouched after the text
}

TEST(DrawBuffer, ZeroKeepsCharactersOrAttributes) {
    TDrawBuffer b;
    b.moveStr(0, "abcdef", 0x1F);
    b.moveChar(1, 0, 0x2E, 2); // colour only
    b.moveChar(4, 'x', 0, 1);  // character only
    b.moveBuf(5, "yz", 0, 1);
    EXPECT_EQ(chars(b, 0, 6), "abcdxy");
    EXPECT_EQ(b[1].attr, 0x2E);
    EXPECT_EQ(b[3].attr, 0x1F);
    EXPECT_EQ(b[4].attr, 0x1F);
    b.putChar(0, 'Q');
    b.putAttribute(0, 0x40);
    EXPECT_EQ(b[0].ch, 'Q');
    EXPECT_EQ(b[0].attr, 0x40);
}

TEST(DrawBuffer, WritesOutsideTheBufferAreDropped) {
    TDrawBuffer b;
    // Five cells from -3 reach up to cell 1, so only cells 0 and 1 get an x.
    b.moveChar(-3, 'x', 0x10, 5);
    EXPECT_EQ(chars(b, 0, 3), "xx ");
    b.moveStr(TDrawBuffer::maxViewWidth - 2, "abcdef", 0x20);
    EXPECT_EQ(b[TDrawBuffer::maxViewWidth - 1].ch, 'b');
    b.putChar(TDrawBuffer::maxViewWidth, 'z'); // ignored
    // The a falls on cell -1 and is lost, but its tildes still count: b arrives in cell 0 with the
    // plain attribute.
    b.moveCStr(-1, "~a~bc", 0x1020);
    EXPECT_EQ(b[0].ch, 'b');
    EXPECT_EQ(b[0].attr, 0x20);
}

TEST(DrawBuffer, GrowsToTheWidthWrittenAndReadsBlanksBeyond) {
    TDrawBuffer b;
    b.moveChar(0, ' ', 0x1F, 10000);
    b.moveStr(9995, "end", 0);
    EXPECT_EQ(chars(b, 9995, 5), "end  ");
    EXPECT_EQ(b[9999].attr, 0x1F);
    EXPECT_EQ(b[10000], ScreenCell{}); // never written
    // A reader asking for more than was written gets blanks, not what lies past the end.
    const ScreenCell* cells = b.cells(12000);
    EXPECT_EQ(cells[11999], ScreenCell{});
    EXPECT_EQ(cells[9999].attr, 0x1F);
    // Counts beyond the widest line are cut there.
    b.moveChar(0, 'x', 0, 1 << 30);
    EXPECT_EQ(b[TDrawBuffer::maxViewWidth - 1].ch, 'x');
    EXPECT_EQ(b[TDrawBuffer::maxViewWidth], ScreenCell{});
}
