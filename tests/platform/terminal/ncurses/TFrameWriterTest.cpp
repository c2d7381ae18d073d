// The output path on terminals that no emulator of the replay tests stands for: one that
// scrolls when its last cell is written, one that must not move with attributes on, and
// erasing to the end of a row where the erase shows what the blanks would.
#include "platform/terminal/ncurses/TFrameWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An ANSI terminal described by hand, as its terminfo entry would: absolute moves only.
TTerminalCaps plainCaps() {
    TTerminalCaps c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.sgr0 = "\x1b[m";
    c.bold = "\x1b[1m";
    c.clear = "\x1b[H\x1b[J";
    c.am = true;
    c.xenl = true;
    c.msgr = true;
    c.ansiSgr = true;
    return c;
}

std::vector<ScreenCell> row(char ch, uint8_t attr, int n) {
    return std::vector<ScreenCell>(static_cast<size_t>(n),
                                   ScreenCell{static_cast<uint8_t>(ch), attr});
}

TEST(FrameWriter, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
    TTerminalCaps caps = plainCaps();
    caps.xenl = false; // the wrap comes at once, and on the last line it scrolls
    TFrameWriter frame(caps, 1);
    frame.resize(80, 25);
    const auto xs = row('x', 0x07, 80);
    frame.write(0, 23, xs.data(), 80);
    frame.write(0, 24, xs.data(), 80);
    std::string out;
    frame.frame(out, false, 0, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), 'x'), 159) << out;

    caps.xenl = true;
    TFrameWriter wrapsLater(caps, 1);
    wrapsLater.resize(80, 25);
    wrapsLater.write(0, 24, xs.data(), 80);
    out.clear();
    wrapsLater.frame(out, false, 0, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), 'x'), 80) << out;
}

TEST(FrameWriter, AttributesGoOffBeforeAMoveWhereMovingWithThemIsUnsafe) {
    TTerminalCaps caps = plainCaps();
    caps.msgr = false;
    TFrameWriter frame(caps, 1);
    frame.resize(80, 25);
    const ScreenCell bright{'b', 0x0F}; // bold on a monochrome terminal
    frame.write(0, 3, &bright, 1);
    frame.write(40, 3, &bright, 1);
    std::string out;
    frame.frame(out, false, 0, 0);
    EXPECT_NE(out.find("\x1b[1mb\x1b[m\x1b[4;41H\x1b[1mb"), std::string::npos) << out;

    caps.msgr = true;
    TFrameWriter safe(caps, 1);
    safe.resize(80, 25);
    safe.write(0, 3, &bright, 1);
    safe.write(40, 3, &bright, 1);
    out.clear();
    safe.frame(out, false, 0, 0);
    EXPECT_NE(out.find("\x1b[1mb\x1b[4;41Hb"), std::string::npos) << out;
}

TEST(FrameWriter, BlanksToTheEndOfARowAreErasedWhereTheEraseShowsThemAsWritten) {
    TTerminalCaps colour = plainCaps();
    colour.el = "\x1b[K";
    colour.bce = true;
    colour.setaf = "\x1b[3%p1%dm";
    colour.setab = "\x1b[4%p1%dm";
    TTerminalCaps noBce = colour;
    noBce.bce = false;
    TTerminalCaps scrolls = colour;
    scrolls.xenl = false;
    struct Case {
        const char* what;
        const TTerminalCaps& caps;
        int colors;
        uint8_t attr;
        bool erased;
    };
    const Case cases[] = {
        {"colours, bce", colour, 8, 0x70, true},
        {"colours, no bce, a background", noBce, 8, 0x70, false},
        {"no bce, the default colours (monochrome)", noBce, 1, 0x07, true},
        {"reverse video (no erase takes it)", colour, 1, 0x70, false},
        {"the last row of a screen that scrolls", scrolls, 8, 0x70, true},
    };
    for (const Case& c : cases) {
        TFrameWriter frame(c.caps, c.colors);
        frame.resize(80, 25);
        // A hint: text, then blanks to the margin.
        auto cells = row(' ', c.attr, 80);
        for (int i = 0; i < 5; ++i) {
            cells[static_cast<size_t>(i)].ch = static_cast<uint8_t>('a' + i);
        }
        frame.write(0, 24, cells.data(), 80);
        std::string out;
        frame.frame(out, false, 0, 0);
        EXPECT_EQ(out.find("abcde\x1b[K") != std::string::npos, c.erased) << c.what << ": " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), ' ') < 10, c.erased) << c.what << ": " << out;
        // The row as wanted is known as shown: the same cells again send nothing.
        frame.write(0, 24, cells.data(), 80);
        out.clear();
        frame.frame(out, false, 0, 0);
        EXPECT_EQ(out, "") << c.what;
    }
}

} // namespace
