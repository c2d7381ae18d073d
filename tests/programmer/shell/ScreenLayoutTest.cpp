// The programmer's screen: title line, menu bar with the clock, desktop and status line, in
// the colours of the configuration's palette, at 80 x 25 and at other sizes.
#include "platform/views/TDeskTop.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TStatusLine.h"
#include "programmer/shell/views/TClockView.h"
#include "programmer/shell/views/TTitleView.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <string>

namespace {

const std::string statusKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

class ScreenLayoutTest : public TShellFixture {};

} // namespace

TEST_F(ScreenLayoutTest, TheDesktopAfterStartUp) {
    makeApp();
    closeAbout()
        .expectRow(0, std::string(23, ' ') + "VORELLA Pager Programming Software")
        .expectAttrs(0, 0, 80, 0x1F) // "Title Bar", entry 8
        .expectRow(1, "  File  Options  Read/Program  Windows" + std::string(32, ' ') + "12:00:00A")
        .expectAttrs(70, 1, 10, 0x70) // the clock in the menu bar's colour
        .expectRow(2, std::string(80, '\xB0'))
        .expectRow(23, std::string(80, '\xB0'))
        .expectAttr(0, 2, 0x71)
        .expectRow(24, statusKeys)
        .expectAttr(20, 24, 0x78) // F4 Program: disabled
        .expectAttr(13, 24, 0x70) // F3 Read: enabled
        .expectAttr(22, 24, 0x78)
        .expectGolden("desktop")
        .check([&] {
            EXPECT_EQ(TProgram::menuBar->getBounds(), TRect(0, 1, 80, 2));
            EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 2, 80, 24));
            EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 24, 80, 25));
            EXPECT_EQ(app->titleView()->getBounds(), TRect(0, 0, 80, 1));
            EXPECT_EQ(app->clockView()->getBounds(), TRect(70, 1, 80, 2));
        });
    h.run(*app);
}

TEST_F(ScreenLayoutTest, ALargerTerminalKeepsTheLayoutRelativeToItsSize) {
    makeApp();
    closeAbout()
        .resize(100, 30)
        .expectRow(0, std::string(33, ' ') + "VORELLA Pager Programming Software")
        .expectText(90, 1, "12:00:00A")
        .expectRow(29, statusKeys)
        .check([&] { EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 2, 100, 29)); })
        .resize(80, 25)
        .expectRow(0, std::string(23, ' ') + "VORELLA Pager Programming Software")
        .expectText(70, 1, "12:00:00A");
    h.run(*app);
}

TEST_F(ScreenLayoutTest, ATooSmallTerminalShowsWhyAndActsOnNoKey) {
    makeApp();
    closeAbout()
        .resize(60, 20)
        .check([&] { EXPECT_TRUE(h.shows("Please enlarge")); })
        .press(kb::F10) // nothing can be seen, so nothing is asked
        .resize(80, 25)
        .expectRow(24, statusKeys)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); });
    h.run(*app);
}

TEST_F(ScreenLayoutTest, ALongTitleIsCutAtEightyCharacters) {
    TTitleView title(TRect(0, 0, 80, 1), std::string(100, 'x').c_str());
    EXPECT_EQ(title.text().size(), TTitleView::maxLength);
    TTitleView none(TRect(0, 0, 80, 1), nullptr);
    EXPECT_TRUE(none.text().empty());
}

namespace {

// Terminals wider than any line buffer the views used to have: every full-width row must
// be drawn to its last cell, from the program's first screen on.
class WideScreenTest : public TShellFixture, public ::testing::WithParamInterface<int> {
protected:
    WideScreenTest() : TShellFixture(GetParam(), 25) {}
    int width() const { return GetParam(); }
};

} // namespace

TEST_P(WideScreenTest, EveryFullWidthRowReachesTheLastColumn) {
    makeApp();
    const int last = width() - 1;
    closeAbout()
        .expectText(last, 0, " ")
        .expectAttr(last, 0, 0x1F)
        .expectAttrs(0, 0, width(), 0x1F)
        .expectText(width() - 10, 1, "12:00:00A")
        .expectAttrs(width() - 10, 1, 10, 0x70)
        .expectText(last, 2, "\xB0")
        .expectText(last, 23, "\xB0")
        .expectAttr(last, 23, 0x71)
        .expectRow(24, statusKeys)
        .expectAttrs(static_cast<int>(statusKeys.size()), 24,
                     width() - static_cast<int>(statusKeys.size()), 0x70)
        // New Codeplug opens four windows; the Load dialog and a message box on top.
        .press(kb::AltF)
        .press('n')
        .press(kb::F8)
        .press(kb::Esc)
        .press(kb::F10)
        .press('n')
        .expectText(last, 2, "\xB0")
        .expectAttr(last, 24, 0x70)
        // Narrower again, then wide again: the screen follows both ways.
        .resize(80, 25)
        .expectText(79, 2, "\xB0")
        .resize(width(), 25)
        .expectAttrs(0, 0, width(), 0x1F)
        .expectText(last, 23, "\xB0");
    h.run(*app);
}

INSTANTIATE_TEST_SUITE_P(Columns, WideScreenTest, ::testing::Values(513, 10000));
