// The programmer's screen: title line, menu bar with the clock, desktop and status line, in
// the colours of the configuration's palette, at 80 x 25 and at other sizes.
#include "platform/views/TDeskTop.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TStatusLine.h"
#include "programmer/shell/TClockView.h"
#include "programmer/shell/TTitleView.h"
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
        .check([&] {
            bool found = false;
            for (int y = 0; y < 20; ++y) {
                found = found || h.terminal().row(y).find("Please enlarge") != std::string::npos;
            }
            EXPECT_TRUE(found);
        })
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
