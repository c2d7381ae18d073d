// Windows and their frames: drawing, the icons, closing, zooming, window numbers, shadows
// and the desktop's cmNext and cmPrev.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TBackground.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TFrame.h"
#include "platform/views/TWindow.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class Window : public ::testing::Test {
protected:
    TScreenHarness h;
    TApplication app{h.context()};

    // Windows are placed on the desktop, which starts on screen row 1.
    TWindow* add(TRect r, const char* title, short number) {
        auto* w = new TWindow(r, title, number);
        TProgram::deskTop->insert(w);
        return w;
    }
    bool holds(TWindow* w) {
        return TProgram::deskTop->firstThatView([&](TView* p) { return p == w; }) != nullptr;
    }
};

} // namespace

TEST_F(Window, TheActiveFrameIsDoubleWithIconsTitleAndNumber) {
    add(TRect(0, 0, 30, 8), "Title", 3);
    app.flushScreen();
    // Close icon at 2, the title centred, the number 7 from the right (zoom icon beside it).
    EXPECT_TRUE(h.rowIs(1, "\xC9\xCD[\xFE]" + std::string(6, '\xCD') + " Title " +
                               std::string(5, '\xCD') + "3\xCD[\x18]\xCD\xBB" +
                               std::string(50, '\xB0')));
    EXPECT_TRUE(h.textIs(0, 2, "\xBA "));
    EXPECT_TRUE(h.textIs(0, 8, "\xC8\xCD"));
    EXPECT_TRUE(h.textIs(28, 8, "\xC4\xD9")); // the resize corner
    EXPECT_TRUE(h.attrIs(0, 1, 0x1F));        // active frame of a blue window
    EXPECT_TRUE(h.attrIs(3, 1, 0x1A));        // icon
    EXPECT_TRUE(h.attrIs(13, 1, 0x1F));       // title
    EXPECT_TRUE(h.attrIs(28, 8, 0x1A));
}

TEST_F(Window, APassiveFrameIsSingleWithoutIcons) {
    add(TRect(0, 0, 30, 8), "Back", wnNoNumber);
    add(TRect(40, 0, 70, 8), "Front", wnNoNumber);
    app.flushScreen();
    EXPECT_TRUE(h.textIs(0, 1, "\xDA\xC4\xC4\xC4\xC4"));
    EXPECT_TRUE(h.attrIs(0, 1, 0x17));
    EXPECT_TRUE(h.textIs(28, 8, "\xC4\xD9"));
    EXPECT_TRUE(h.attrIs(28, 8, 0x17));
}

TEST_F(Window, AWindowCastsAShadow) {
    add(TRect(10, 5, 30, 12), "S", wnNoNumber);
    app.flushScreen();
    EXPECT_TRUE(h.attrIs(30, 7, 0x08));
    EXPECT_TRUE(h.attrIs(31, 7, 0x08));
    EXPECT_TRUE(h.attrIs(32, 7, 0x71));
    EXPECT_TRUE(h.attrIs(30, 6, 0x71)); // the first row has none
    EXPECT_TRUE(h.attrIs(12, 13, 0x08));
    EXPECT_TRUE(h.attrIs(11, 13, 0x71));
    EXPECT_EQ(h.terminal().ch(30, 7), 0xB0); // the character stays
}

TEST_F(Window, TheCloseIconClosesAndTheZoomIconZooms) {
    TWindow* w = add(TRect(10, 5, 40, 15), "W", wnNoNumber);
    h.click(36, 6) // zoom icon: 5 to 3 columns from the right
        .check([&] { EXPECT_EQ(w->getBounds(), TRect(0, 0, 80, 23)); })
        .expectText(75, 1, "[\x12]")
        .advanceClock(1000)
        .click(77, 1)
        .check([&] { EXPECT_EQ(w->getBounds(), TRect(10, 5, 40, 15)); })
        .advanceClock(1000)
        .doubleClick(20, 6) // a double click on the title bar zooms too
        .check([&] { EXPECT_EQ(w->getBounds(), TRect(0, 0, 80, 23)); })
        .advanceClock(1000)
        .click(3, 1)
        .check([&] {
            EXPECT_FALSE(holds(w));
            EXPECT_FALSE(TView::commandEnabled(cmClose));
        });
    h.run(app);
}

TEST_F(Window, AltF3ClosesTheWindowAndCmCloseEndsAModalOneWithCancel) {
    TWindow* w = add(TRect(10, 5, 40, 15), "W", wnNoNumber);
    h.press(kb::AltF3).check([&] { EXPECT_FALSE(holds(w)); });
    h.run(app);

    TScreenHarness h2;
    TApplication app2(h2.context());
    auto* d = new TDialog(TRect(0, 0, 30, 8), "Modal");
    h2.press(kb::AltF3);
    EXPECT_EQ(h2.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);
}

TEST_F(Window, NextPrevAndAltNumberChangeTheActiveWindow) {
    TWindow* a = add(TRect(0, 0, 30, 8), "A", 1);
    TWindow* b = add(TRect(5, 2, 35, 10), "B", 2);
    TWindow* c = add(TRect(10, 4, 40, 12), "C", 3);
    auto send = [&](ushort cmd) {
        return [&, cmd] {
            TEvent e;
            e.what = evCommand;
            e.message.command = cmd;
            app.putEvent(e);
        };
    };
    h.act(send(cmNext))
        .idle()
        .check([&] { EXPECT_EQ(TProgram::deskTop->current, a); })
        .act(send(cmNext))
        .idle()
        .check([&] { EXPECT_EQ(TProgram::deskTop->current, b); })
        .act(send(cmPrev)) // the front window goes to the back
        .idle()
        .check([&] {
            EXPECT_EQ(TProgram::deskTop->current, a);
            EXPECT_EQ(TProgram::deskTop->first(), a);
            EXPECT_EQ(TProgram::deskTop->background->prev(), b);
        })
        .press(kb::Alt3)
        .check([&] {
            EXPECT_EQ(TProgram::deskTop->current, c);
            EXPECT_TRUE(c->frame->getState(sfActive));
            EXPECT_FALSE(a->frame->getState(sfActive));
        });
    h.run(app);
}

TEST_F(Window, ATitleLongerThanTheFrameIsCut) {
    TWindow* w = add(TRect(0, 0, 20, 6), "A very long window title", wnNoNumber);
    w->flags = 0; // no icons
    w->drawView();
    app.flushScreen();
    // At most width - 10 characters, centred.
    EXPECT_TRUE(h.textIs(4, 1, " A very lon "));
}
