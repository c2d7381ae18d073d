// Moving and resizing windows with the mouse and with the keyboard (cmResize), within the
// limits of the drag mode, and the dragging state meanwhile.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TWindow.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 30 x 10 window at desktop (10, 5), that is screen (10, 6), with one control inside.
class Drag : public ::testing::Test {
protected:
    TScreenHarness h;
    TApplication app{h.context()};
    TWindow* w = new TWindow(TRect(10, 5, 40, 15), "Drag me", wnNoNumber);
    TView* control = new TView(TRect(2, 2, 10, 3));

    void SetUp() override {
        control->options |= ofSelectable;
        w->insert(control);
        TProgram::deskTop->insert(w);
    }
    TRect bounds() const { return w->getBounds(); }
};

} // namespace

TEST_F(Drag, TheTitleBarMovesTheWindowAndTheStateShowsIt) {
    h.mouseDown(20, 6)
        .mouseMove(25, 8)
        .check([&] {
            EXPECT_EQ(bounds(), TRect(15, 7, 45, 17));
            EXPECT_TRUE(w->getState(sfDragging));
            EXPECT_TRUE(control->getState(sfDragging));
            EXPECT_EQ(app.getHelpCtx(), hcDragging);
        })
        .expectText(15, 8, "\xDA\xC4") // a single line while dragging
        .expectAttr(15, 8, 0x1A)       // in the icon colour
        .mouseUp(25, 8)
        .check([&] {
            EXPECT_FALSE(w->getState(sfDragging));
            EXPECT_EQ(app.getHelpCtx(), hcNoContext);
        })
        .expectText(15, 8, "\xC9\xCD") // active again: a double line
        .expectText(10, 6, "\xB0\xB0") // the old place shows the desktop again
        .expectAttr(10, 6, 0x71);
    h.run(app);
}

TEST_F(Drag, TheCornerResizesTheWindow) {
    h.mouseDown(39, 15).mouseMove(44, 17).mouseUp(44, 17).check(
        [&] { EXPECT_EQ(bounds(), TRect(10, 5, 45, 17)); });
    h.mouseDown(44, 17).mouseMove(20, 8).mouseUp(20, 8).check([&] {
        EXPECT_EQ(bounds(), TRect(10, 5, 26, 11)); // not below the minimum of 16 x 6
    });
    h.run(app);
}

TEST_F(Drag, TheKeyboardMovesWithArrowsAndResizesWithShiftArrows) {
    h.press(kb::CtrlF5) // the standard status line's key for cmResize
        .press({kb::Left, kb::Left, kb::Up})
        .check([&] {
            EXPECT_EQ(bounds(), TRect(8, 4, 38, 14));
            EXPECT_TRUE(w->getState(sfDragging));
        })
        .press(kb::Right, kb::LeftShift)
        .press(kb::Down, kb::RightShift)
        .check([&] { EXPECT_EQ(bounds(), TRect(8, 4, 39, 15)); })
        .press(kb::CtrlRight)
        .check([&] { EXPECT_EQ(bounds(), TRect(16, 4, 47, 15)); })
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(bounds(), TRect(16, 4, 47, 15));
            EXPECT_FALSE(w->getState(sfDragging));
        });
    h.run(app);
}

TEST_F(Drag, EscCancelsAKeyboardMove) {
    h.press(kb::CtrlF5).press({kb::Right, kb::Right, kb::Down}).press(kb::Esc).check([&] {
        EXPECT_EQ(bounds(), TRect(10, 5, 40, 15));
        EXPECT_FALSE(w->getState(sfDragging));
    });
    h.run(app);
}

TEST_F(Drag, HomeEndPageUpPageDownMoveToTheLimits) {
    h.press(kb::CtrlF5)
        .press(kb::Home)
        .check([&] { EXPECT_EQ(bounds().a.x, 0); })
        .press(kb::End)
        .check([&] { EXPECT_EQ(bounds().b.x, 80); })
        .press(kb::PgUp)
        .check([&] { EXPECT_EQ(bounds().a.y, 0); })
        .press(kb::PgDn)
        .check([&] { EXPECT_EQ(bounds().b.y, 23); })
        .press(kb::Enter);
    h.run(app);
}

// The terminal shrinks from 160 x 50 to 80 x 25 while a keyboard move of a dialog (which does
// not grow with the desktop, so the desktop pulls it back to (50, 13)) is under way: the move
// is then bounded by the desktop as it is now, not as it was when the move began.
TEST(DragOnAShrinkingTerminal, TheMoveKeepsToTheDesktopAsItIsNow) {
    struct Case {
        const char* name;
        std::vector<ushort> keys;
        TRect bounds;
    } cases[] = {
        {"arrows", std::vector<ushort>(60, kb::Right), TRect(79, 13, 109, 23)},
        {"End and PgDn", {kb::End, kb::PgDn}, TRect(50, 13, 80, 23)},
        {"Esc", {kb::Left, kb::Esc}, TRect(49, 13, 79, 23)}, // the old place is out of sight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScreenHarness h(160, 50);
        TApplication app(h.context());
        auto* w = new TDialog(TRect(120, 30, 150, 40), "W");
        TProgram::deskTop->insert(w);
        h.press(kb::CtrlF5).resize(80, 25);
        for (ushort key : c.keys) {
            h.press(key);
        }
        if (c.keys.back() != kb::Esc) {
            h.press(kb::Enter);
        }
        h.check([&] {
            EXPECT_EQ(w->getBounds(), c.bounds);
            EXPECT_FALSE(w->getState(sfDragging));
        });
        h.run(app);
    }
}

// Where a window ends up when it is pushed far beyond each edge of the desktop (80 x 23).
TEST(DragLimits, TheLimitFlagsKeepTheWindowInside) {
    struct Case {
        uchar mode;
        TPoint push;
        TPoint origin;
    } cases[] = {
        // Without limits at least one cell stays on the desktop.
        {0, {-100, -100}, {-29, -9}},         {0, {100, 100}, {79, 22}},
        {dmLimitLoY, {-100, -100}, {-29, 0}}, {dmLimitLoX, {-100, -100}, {0, -9}},
        {dmLimitHiX, {100, 100}, {50, 22}},   {dmLimitHiY, {100, 100}, {79, 13}},
        {dmLimitAll, {-100, -100}, {0, 0}},   {dmLimitAll, {100, 100}, {50, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TScreenHarness h;
        TApplication app(h.context());
        auto* w = new TWindow(TRect(10, 5, 40, 15), "W", wnNoNumber);
        w->dragMode = c.mode;
        TProgram::deskTop->insert(w);
        h.mouseDown(20, 6)
            .mouseMove(20 + c.push.x, 6 + c.push.y)
            .mouseUp(20 + c.push.x, 6 + c.push.y)
            .check([&] { EXPECT_EQ(w->origin, c.origin); });
        h.run(app);
    }
}

TEST_F(Drag, AWindowWithoutMoveOrGrowFlagsIsNotDragged) {
    w->flags = wfClose;
    h.mouseDown(20, 6).mouseMove(25, 8).mouseUp(25, 8).check(
        [&] { EXPECT_EQ(bounds(), TRect(10, 5, 40, 15)); });
    h.run(app);
}
