/*
 * Starts an application, flushes it once and checks the desktop's pattern and colour and the
 * status line's text.
 */
#include "platform/terminal/KeyCodes.h"
#include "platform/views/TApplication.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

TEST(Smoke, DesktopShows) {
    TScreenHarness h;
    TApplication app(h.context());
    app.flushScreen();
    std::string bg(80, '\xB0');
    EXPECT_TRUE(h.rowIs(5, bg));
    EXPECT_TRUE(h.attrIs(0, 5, 0x71));
    EXPECT_TRUE(h.rowIs(24, " Alt-X Exit"));
}
