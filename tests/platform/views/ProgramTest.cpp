// The application: the event loop and its idle turns, the pending event, resizing (and a
// terminal too small), view validation, the bell and the mouse, and one application after
// another.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TFrame.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TStatusLine.h"
#include "platform/views/TWindow.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts idle turns and low-memory reports. idle() still does the base class's work and then
// counts, while outOfMemory() replaces the base handler, so a refused view leaves nothing behind
// but a higher counter.
class TCountingApp : public TApplication {
public:
    explicit TCountingApp(TPlatformContext& c) : TApplication(c) {}
    void idle() override {
        TApplication::idle();
        ++idles;
    }
    void outOfMemory() override { ++outOfMemories; }
    int idles = 0;
    int outOfMemories = 0;
};

// An application whose idle work has something to show after `due` milliseconds.
class TDueApp : public TApplication {
public:
    explicit TDueApp(TPlatformContext& c) : TApplication(c) {}
    int idleDueMs() override { return due; }
    // Milliseconds until the next thing to show; -1 means no deadline, which leaves the loop
    // waiting for input alone.
    int due = -1;
};

} // namespace

TEST(Program, NothingIsDrawnUntilTheFirstFlush) {
    TScreenHarness h;
    TApplication app(h.context());
    EXPECT_TRUE(h.rowIs(5, ""));
    app.flushScreen();
    EXPECT_TRUE(h.rowIs(5, std::string(80, '\xB0')));
    // The double negation passes only when the cursor is Hidden.
    EXPECT_FALSE(h.terminal().cursorShape() != CursorShape::Hidden);
}

TEST(Program, IdleRunsWheneverTheLoopFindsNoInput) {
    TScreenHarness h;
    TCountingApp app(h.context());
    int before = 0;
    // The starting count is taken inside the script, because the loop may already have idled
    // before its first step. The two key presses must add nothing to it and the two idle steps
    // exactly one each, hence before + 2.
    h.check([&] { before = app.idles; }).press('a').press('b').idle().idle().check([&] {
        EXPECT_EQ(app.idles, before + 2);
    });
    h.run(app);
}

TEST(Program, TheLoopSleepsUntilInputOrTheNextThingToShow) {
    TScreenHarness h;
    TDueApp app(h.context());
    // The wait is the shorter of the application's deadline and the mouse repeat delay, with -1
    // standing for "none" and not for the smallest number. With 250 due and a button held it stays
    // 250; with -1 due and the button held it is the repeat delay; with neither it is -1 again. An
    // idle step comes before each check so that the loop has waited once under the new conditions.
    h.idle()
        .check([&] { EXPECT_EQ(h.lastWaitMs(), -1); }) // only input can change the screen
        .act([&] { app.due = 250; })
        .idle()
        .check([&] { EXPECT_EQ(h.lastWaitMs(), 250); })
        .mouseDown(40, 12) // a held button repeats after 440 ms: later than 250
        .idle()
        .check([&] { EXPECT_EQ(h.lastWaitMs(), 250); })
        .act([&] { app.due = -1; })
        .idle()
        .check([&] { EXPECT_EQ(h.lastWaitMs(), TEventQueue::repeatDelayMs); })
        .mouseUp(40, 12)
        .idle()
        .check([&] { EXPECT_EQ(h.lastWaitMs(), -1); });
    h.run(app);
}

TEST(Program, OnlyOneEventCanBePending) {
    TScreenHarness h;
    TApplication app(h.context());
    TEvent a;
    a.what = evCommand;
    a.message.command = 500;
    TEvent b = a;
    b.message.command = 501;
    // There is one slot and no queue: the second putEvent overwrites the first, so command 500 is
    // lost and 501 comes out. Fetching it empties the slot, which is why pending ends as
    // evNothing.
    app.putEvent(a);
    app.putEvent(b);
    TEvent got;
    app.getEvent(got);
    EXPECT_EQ(got.what, evCommand);
    EXPECT_EQ(got.message.command, 501);
    EXPECT_EQ(TProgram::pending.what, evNothing);
}

TEST(Program, OnlyChangedCellsGoToTheTerminal) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* w = new TWindow(TRect(10, 5, 40, 15), "W", wnNoNumber);
    TProgram::deskTop->insert(w);
    app.flushScreen();
    EXPECT_EQ(h.terminal().cellsWritten(), 80 * 25); // the first picture goes whole
    // Counters start from zero here, so the zeros below speak for the second flush and not for the
    // first picture.
    h.terminal().resetCounters();
    app.flushScreen();
    EXPECT_EQ(h.terminal().cellsWritten(), 0);
    EXPECT_EQ(h.terminal().flushCount(), 0); // nothing changed: no flush either
    w->drawView();                           // the same picture again
    app.flushScreen();
    EXPECT_EQ(h.terminal().cellsWritten(), 0);
    // Assigning the title draws nothing by itself, so the frame is redrawn explicitly. "W" and "X"
    // are both one letter long, which keeps the title in the same place and leaves a single
    // differing cell.
    w->title = "X";
    w->frame->drawView();
    app.flushScreen();
    EXPECT_EQ(h.terminal().cellsWritten(), 1); // only the title letter changed
    EXPECT_EQ(h.terminal().flushCount(), 1);
}

TEST(Program, AResizeLaysTheScreenOutAgain) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* w = new TWindow(TRect(10, 5, 40, 15), "W", wnNoNumber);
    TProgram::deskTop->insert(w);
    h.resize(100, 30)
        .check([&] {
            EXPECT_EQ(app.size, (TPoint{100, 30}));
            // Of the 30 rows the menu bar takes row 0 and the status line row 29, leaving 28 for
            // the desktop.
            EXPECT_EQ(TProgram::statusLine->origin.y, 29);
            EXPECT_EQ(TProgram::deskTop->size, (TPoint{100, 28}));
            EXPECT_EQ(TProgram::menuBar->size.x, 100);
            // Windows keep their place relative to the desktop's size.
            EXPECT_EQ(w->getBounds(), TRect(13, 6, 50, 18));
        })
        .expectRow(29, " Alt-X Exit")
        .expectText(99, 10, "\xB0");
    h.run(app);
}

TEST(Program, AShrinkingTerminalPullsWindowsBackOntoTheDesktop) {
    // Dialogs do not grow with the desktop; opened on a large terminal they would otherwise
    // stay out of sight after it shrinks.
    TScreenHarness h(200, 60);
    TApplication app(h.context());
    auto* corner = new TDialog(TRect(150, 40, 190, 55), "Corner");
    auto* huge = new TDialog(TRect(20, 10, 190, 50), "Huge");
    auto* left = new TDialog(TRect(-5, 3, 25, 10), "Left"); // dragged partly off the left
    TProgram::deskTop->insert(huge);
    TProgram::deskTop->insert(left);
    TProgram::deskTop->insert(corner);
    h.resize(220, 70)
        .check([&] {
            // Growing moves nothing.
            EXPECT_EQ(corner->getBounds(), TRect(150, 40, 190, 55));
            EXPECT_EQ(left->getBounds(), TRect(-5, 3, 25, 10));
        })
        .resize(80, 25)
        .check([&] {
            EXPECT_EQ(TProgram::deskTop->size, (TPoint{80, 23}));
            // The dialog is 40 x 15 and keeps that size; it moves only as far as needed for its
            // far corner to meet the desktop's, 80 - 40 = 40 and 23 - 15 = 8. Its title then
            // starts at screen column 40 + (40 - 6) / 2 = 57, on row 9 because the desktop begins
            // one row below the menu bar.
            EXPECT_EQ(corner->getBounds(), TRect(40, 8, 80, 23));
            EXPECT_EQ(huge->getBounds(), TRect(0, 0, 80, 23)); // cut to the desktop, then moved
            // Still partly in view on the smaller desktop, so the negative origin is left as it
            // was.
            EXPECT_EQ(left->getBounds(), TRect(-5, 3, 25, 10));
        })
        .expectText(57, 9, "Corner")
        .press(kb::AltX);
    h.run(app);
}

TEST(Program, BelowEightyByTwentyFiveAMessageReplacesTheScreen) {
    TScreenHarness h;
    TApplication app(h.context());
    const std::string message = TProgram::tooSmallText;
    // The message is 47 characters long: on 60 columns it starts at (60 - 47) / 2 = 6, on row 9 of
    // 20. On 30 columns the first 30 characters fill a line exactly and the other 16 start at
    // column 7; the two lines take rows 4 and 5 of 10.
    h.resize(60, 20)
        .check([&] {
            EXPECT_TRUE(app.screenTooSmall());
            EXPECT_EQ(app.size, (TPoint{80, 25})); // the views keep their layout
            EXPECT_EQ(h.terminal().width(), 60);
        })
        .expectRow(9, std::string(6, ' ') + message)
        .check([&] { EXPECT_EQ(h.terminal().cursorShape(), CursorShape::Hidden); })
        .press(kb::AltX) // nothing acts while nothing can be seen
        .check([&] { EXPECT_EQ(TGroup::execViewDepth(), 0); })
        .resize(30, 10)
        .expectRow(4, "Please enlarge the terminal to") // wrapped to fit, centred
        .expectRow(5, "       at least 80 x 25")
        .resize(80, 25)
        .check([&] { EXPECT_FALSE(app.screenTooSmall()); })
        .expectRow(24, " Alt-X Exit")
        .expectRow(5, std::string(80, '\xB0'))
        .press(kb::AltX);
    h.run(app);
    EXPECT_FALSE(h.scriptRanOut()); // Alt-X ended the loop once the screen was back
}

TEST(Program, AnApplicationStartedOnASmallTerminalWaitsForItToGrow) {
    TScreenHarness h(40, 10);
    TApplication app(h.context());
    app.flushScreen();
    EXPECT_TRUE(app.screenTooSmall());
    EXPECT_TRUE(h.shows("Please enlarge", 4, 5));
    // The views first become visible through this resize, so the status line must turn up on row
    // 24 without the application being built again.
    h.resize(80, 25).expectRow(24, " Alt-X Exit");
    h.run(app);
}

TEST(Program, ValidViewRefusesInvalidViewsAndReportsLowMemory) {
    TScreenHarness h;
    TCountingApp app(h.context());
    bool destroyed = false;
    class TTracked : public TView {
    public:
        // The flag lives outside the view because it has to be read after the view is gone; the
        // destructor sets it.
        TTracked(bool* d, bool ok) : TView(TRect(0, 0, 1, 1)), gone(d), isValid(ok) {}
        ~TTracked() override { *gone = true; }
        bool valid(ushort) override { return isValid; }
        bool* gone;
        bool isValid;
    };
    // An accepted view comes back as the same pointer and still belongs to the caller, who deletes
    // it here. A refused one is destroyed by validView itself, so the later ones are passed
    // without keeping a pointer.
    auto* good = new TTracked(&destroyed, true);
    EXPECT_EQ(app.validView(good), good);
    delete good;
    destroyed = false;
    EXPECT_EQ(app.validView(new TTracked(&destroyed, false)), nullptr);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app.outOfMemories, 0);
    destroyed = false;
    // The view passed under this flag reports itself valid, so memory is the only reason left to
    // refuse it. The flag is static and would outlast this test, so it is cleared again straight
    // after the call.
    TProgram::lowMemoryForTesting = true;
    EXPECT_TRUE(lowMemory());
    EXPECT_EQ(app.validView(new TTracked(&destroyed, true)), nullptr);
    TProgram::lowMemoryForTesting = false;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app.outOfMemories, 1);
    EXPECT_EQ(app.validView(nullptr), nullptr);
}

TEST(Program, ExecuteDialogLoadsRunsAndReadsBackTheRecord) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
    // A view whose whole data record is one byte, enough to see the record travel in both
    // directions.
    class TByte : public TView {
    public:
        TByte() : TView(TRect(1, 1, 2, 2)) {}
        ushort dataSize() override { return 1; }
        void getData(void* rec) override { *static_cast<char*>(rec) = value; }
        void setData(void* rec) override { value = *static_cast<char*>(rec); }
        char value = 0;
    };
    auto* v = new TByte;
    d->insert(v);
    char rec = 'a';
    ushort result = 0;
    // These steps run while the dialog is up: the check sees 'a' already loaded from rec, then the
    // view's value is changed and a pending cmOK ends the dialog. Only after that is 'b' copied
    // back into rec.
    h.check([&] { EXPECT_EQ(v->value, 'a'); }).act([&] {
        v->value = 'b';
        TEvent e;
        e.what = evCommand;
        e.message.command = cmOK;
        app.putEvent(e);
    });
    h.drive([&] { result = app.executeDialog(d, &rec); });
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(rec, 'b');
    // A cancelled dialog leaves the record alone.
    auto* d2 = new TDialog(TRect(0, 0, 30, 8), "D");
    d2->insert(new TByte);
    h.press(kb::Esc);
    h.drive([&] { result = app.executeDialog(d2, &rec); });
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(rec, 'b');
}

TEST(Program, BellAndMouseGoToTheDrivers) {
    TScreenHarness h;
    TApplication app(h.context());
    app.bell();
    app.bell();
    EXPECT_EQ(h.terminal().bellCount(), 2);
    app.suspend();
    EXPECT_TRUE(h.terminal().mouseSuspended());
    app.resume();
    EXPECT_FALSE(h.terminal().mouseSuspended());
}

TEST(Program, AltAndANumberSelectsThatWindow) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* one = new TWindow(TRect(0, 0, 30, 8), "One", 1);
    auto* two = new TWindow(TRect(5, 3, 35, 11), "Two", 2);
    TProgram::deskTop->insert(one);
    // Inserted last, this window starts in front, so Alt-1 has to bring about a real change.
    TProgram::deskTop->insert(two);
    h.press(kb::Alt1)
        .check([&] { EXPECT_EQ(TProgram::deskTop->current, one); })
        .press(kb::Alt9) // no such window: nothing happens
        .check([&] { EXPECT_EQ(TProgram::deskTop->current, one); });
    h.run(app);
}

TEST(Program, StandardViewsAndTheirStatics) {
    TScreenHarness h;
    {
        // The inner block ends the application's life early, so that the checks after it can see
        // its destructor reset the static pointers.
        TApplication app(h.context());
        EXPECT_EQ(TProgram::application, &app);
        ASSERT_NE(TProgram::deskTop, nullptr);
        EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 80, 24));
        EXPECT_EQ(TProgram::menuBar->getBounds(), TRect(0, 0, 80, 1));
        EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 24, 80, 25));
        EXPECT_EQ(app.current, TProgram::deskTop);
    }
    EXPECT_EQ(TProgram::application, nullptr);
    EXPECT_EQ(TProgram::deskTop, nullptr);
    EXPECT_EQ(TProgram::menuBar, nullptr);
    EXPECT_EQ(TProgram::statusLine, nullptr);
    // A program may do without any of the three.
    TApplication bare(h.context(), TProgInit(nullptr, nullptr, nullptr));
    EXPECT_EQ(TProgram::deskTop, nullptr);
    bare.flushScreen();
}
