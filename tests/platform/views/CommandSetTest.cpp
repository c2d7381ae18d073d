// Command sets: enabling and disabling, the change broadcast, and how buttons, status keys and
// window commands follow the set.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TWindow.h"
#include "tests/support/TEventRecorder.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

// Checks a command set on its own, then the shared set behind TView::commandEnabled, which is
// static and starts afresh with each TApplication. The tests with an application build the
// TScreenHarness first, because the application takes its context. Steps such as press, act and
// check are only queued on the harness; they play when run or exec drives the loop. From there a
// change is followed to its cmCommandSetChanged broadcast and to a button bound to the command,
// and the last test ties the window commands to the selected window.
TEST(CommandSet, HoldsTheCommandsBelow256) {
    TCommandSet s;
    EXPECT_TRUE(s.isEmpty());
    s += 0;
    s += 255;
    s += 256; // cannot be held
    EXPECT_TRUE(s.has(0));
    EXPECT_TRUE(s.has(255));
    // Cut down to a byte, 256 would be 0 and -1 would be 255, and both of those are in s; the
    // range has to be checked before the lookup.
    EXPECT_FALSE(s.has(256));
    EXPECT_FALSE(s.has(-1));
    TCommandSet t;
    t += 255;
    t += 7;
    EXPECT_EQ((s & t).has(255), true);
    EXPECT_EQ((s & t).has(7), false);
    EXPECT_TRUE((s | t).has(7));
    // s is {0, 255} and t is {7, 255}, so only 0 is left; taking away 7, which s does not hold,
    // changes nothing.
    s -= t;
    EXPECT_FALSE(s.has(255));
    EXPECT_TRUE(s.has(0));
    EXPECT_NE(s, t);
}

TEST(CommandSet, AnApplicationStartsWithTheWindowCommandsDisabled) {
    TScreenHarness h;
    TApplication app(h.context());
    for (int c : {int(cmZoom), int(cmClose), int(cmResize), int(cmNext), int(cmPrev)}) {
        EXPECT_FALSE(TView::commandEnabled(static_cast<ushort>(c))) << c;
    }
    // The plain numbers are ints, so the named commands are cast to match: a braced list in a
    // range-for needs one element type.
    for (int c : {int(cmQuit), int(cmMenu), int(cmHelp), int(cmOK), int(cmCancel), 100, 255}) {
        EXPECT_TRUE(TView::commandEnabled(static_cast<ushort>(c))) << c;
    }
    TView::disableCommand(300);
    EXPECT_TRUE(TView::commandEnabled(300)); // above 255: always enabled
}

TEST(CommandSet, EachApplicationStartsAfresh) {
    {
        // The scope ends the first application with command 100 still disabled, so without a reset
        // the static set would carry that into the second.
        TScreenHarness h;
        TApplication app(h.context());
        TView::disableCommand(100);
        EXPECT_FALSE(TView::commandEnabled(100));
    }
    TScreenHarness h;
    TApplication app(h.context());
    EXPECT_TRUE(TView::commandEnabled(100));
    EXPECT_FALSE(TView::commandSetChanged);
    EXPECT_EQ(TProgram::application, &app);
}

TEST(CommandSet, AChangeIsBroadcastWhenTheLoopIsIdle) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* recorder = new TEventRecorder(evBroadcast);
    TProgram::deskTop->insert(recorder);
    auto broadcasts = [&] { return recorder->count(cmCommandSetChanged); };
    // The count is read within the same step as the change, which shows that the broadcast waits
    // for the loop.
    h.act([&] {
         TView::disableCommand(100);
         EXPECT_EQ(broadcasts(), 0); // not at once
     })
        .check([&] { EXPECT_EQ(broadcasts(), 1); })
        .act([] { TView::disableCommand(100); }) // no change: nothing to tell
        .idle()
        .check([&] { EXPECT_EQ(broadcasts(), 1); })
        .act([] { TView::enableCommand(100); })
        .check([&] { EXPECT_EQ(broadcasts(), 2); });
    h.run(app);
}

TEST(CommandSet, AButtonIsDisabledWhileItsCommandIsAndCannotBePressed) {
    TScreenHarness h;
    TApplication app(h.context());
    // Disabled before the button exists: sfDisabled below then comes from the set itself, not from
    // a broadcast, as the loop has not run yet.
    TView::disableCommand(120);
    auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
    auto* b = new TButton(TRect(2, 2, 14, 4), "~R~ead", 120, bfNormal);
    d->insert(b);
    d->insert(new TButton(TRect(15, 2, 25, 4), "O~k~", cmOK, bfDefault));
    EXPECT_TRUE(b->getState(sfDisabled));
    auto* recorder = new TEventRecorder;
    d->insert(recorder);
    auto pressedAt = [&] { return recorder->count(120); };
    // Dialog at (25, 8): the button's text row is screen row 10, its letter R in column 31.
    h.press(kb::AltR)
        .click(31, 10)
        .check([&] { EXPECT_EQ(pressedAt(), 0); })
        .expectText(31, 10, "Read")
        .expectAttr(31, 10, 0x78) // disabled text: dialog entry 13 -> application 0x78
        .act([] { TView::enableCommand(120); })
        .check([&] { EXPECT_FALSE(b->getState(sfDisabled)); })
        .expectAttr(31, 10, 0x2E) // the shortcut letter now in the normal shortcut colour
        .expectAttr(32, 10, 0x20)
        .press(kb::AltR)
        .check([&] { EXPECT_EQ(pressedAt(), 1); })
        .press(kb::Esc);
    // The coordinates above rely on this: (80 - 30) / 2 gives column 25, and (23 - 8) / 2 gives
    // desktop row 7, which is screen row 8.
    d->options |= ofCentered;
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

TEST(CommandSet, SelectingAWindowEnablesTheWindowCommandsItsFlagsAllow) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* w = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    // Set before the insertion, which selects the window and enables commands by these flags.
    // Moving alone is enough for cmResize.
    w->flags = wfMove | wfClose;
    TProgram::deskTop->insert(w);
    EXPECT_TRUE(TView::commandEnabled(cmClose));
    EXPECT_TRUE(TView::commandEnabled(cmNext));
    EXPECT_TRUE(TView::commandEnabled(cmResize));
    EXPECT_FALSE(TView::commandEnabled(cmZoom));
    delete w;
    EXPECT_FALSE(TView::commandEnabled(cmClose));
    EXPECT_FALSE(TView::commandEnabled(cmResize));
}
