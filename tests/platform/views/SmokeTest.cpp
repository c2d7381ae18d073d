#include "platform/terminal/KeyCodes.h"
#include "platform/views/TApplication.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

TEST(Smoke, DesktopShows) {
    TScreenHarness h;
    TApplication app(h.context());
    app.flushScreen();
    std::string bg(80, '\xB0');
    EXPECT_TRUE(h.rowIs(5, bg));
    EXPECT_TRUE(h.attrIs(0, 5, 0x71));
    EXPECT_TRUE(h.rowIs(24, " Alt-X Exit"));
}

// The harness's look for a text on the screen: which rows it searches, how many rows show a
// text, and that its message carries the screen.
TEST(Smoke, ShowsLooksOnlyAtTheRowsItIsGiven) {
    TScreenHarness h;
    TApplication app(h.context());
    app.flushScreen();
    EXPECT_TRUE(h.shows("Alt-X Exit"));
    EXPECT_TRUE(h.shows("Alt-X Exit", 24, 25));
    EXPECT_TRUE(h.shows("Alt-X Exit", 20, 99)); // clipped to the screen
    EXPECT_FALSE(h.shows("Alt-X Exit", 0, 24));
    EXPECT_FALSE(h.shows("Alt-X Exit", 25, 30));
    EXPECT_FALSE(h.shows("no such text"));
    EXPECT_EQ(h.rowsShowing("Alt-X Exit"), 1);
    EXPECT_EQ(h.rowsShowing(std::string(80, '\xB0')), 23); // the desktop, rows 1 to 23
    EXPECT_EQ(h.rowsShowing("no such text"), 0);

    const ::testing::AssertionResult missing = h.shows("no such text");
    EXPECT_NE(std::string(missing.message()).find("no row from 0 to 24"), std::string::npos)
        << missing.message();
    EXPECT_NE(std::string(missing.message()).find("24 | Alt-X Exit"), std::string::npos)
        << missing.message();
    EXPECT_EQ(h.screenText().find(" 0 |"), 0u) << h.screenText();
}
