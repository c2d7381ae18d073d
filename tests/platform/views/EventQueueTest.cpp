// Turning the driver's input into events: keys, mouse presses with double clicks, moves and
// the repeat events while a button is held.
#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/headless/THeadlessTerminal.h"
#include "platform/views/TEventQueue.h"

#include <gtest/gtest.h>

namespace {

// Feeds TEventQueue hand-made driver input with explicit times in milliseconds and checks the
// TEvent it fills in. translate handles one input and returns whether it gave an event; it also
// remembers the last press and cell, which later calls need to recognise double clicks and to drop
// moves within a cell. autoEvent and msUntilAuto build on the press translate has recorded, so the
// calls must come in the order of the input. With times passed in, the limits can be tested to the
// millisecond.
InputEvent down(int x, int y) {
    return THeadlessTerminal::mouseEvent(InputEvent::Kind::MouseDown, x, y, 1);
}
InputEvent up(int x, int y) {
    return THeadlessTerminal::mouseEvent(InputEvent::Kind::MouseUp, x, y, 0);
}

} // namespace

TEST(EventQueue, KeysKeepTheirCodeAndShiftState) {
    TEventQueue q;
    TEvent e;
    ASSERT_TRUE(q.translate(THeadlessTerminal::keyEvent(kb::Left, kb::LeftShift), 0, e));
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyDown.keyCode, kb::Left);
    EXPECT_EQ(e.keyDown.charScan.scanCode, 0x4B);
    EXPECT_EQ(e.keyDown.controlKeyState, kb::LeftShift);
}

TEST(EventQueue, ASecondPressSoonAtTheSameCellIsADoubleClick) {
    // The limit is inclusive: with the first press at 1000, one at 1440 still makes a double click
    // and one at 1441 does not. A press one column away does not count, however quick.
    struct Case {
        int secondX;
        std::uint64_t after;
        bool isDouble;
    } cases[] = {{5, 100, true}, {5, 440, true}, {5, 441, false}, {6, 100, false}};
    for (const Case& c : cases) {
        TEventQueue q;
        TEvent e;
        q.translate(down(5, 5), 1000, e);
        EXPECT_EQ(e.mouse.eventFlags & meDoubleClick, 0);
        q.translate(up(5, 5), 1000, e);
        q.translate(down(c.secondX, 5), 1000 + c.after, e);
        EXPECT_EQ((e.mouse.eventFlags & meDoubleClick) != 0, c.isDouble)
            << c.secondX << " after " << c.after;
    }
}

TEST(EventQueue, TheReleaseOfADoubleClickSaysSoToo) {
    TEventQueue q;
    TEvent e;
    q.translate(down(1, 1), 0, e);
    q.translate(up(1, 1), 0, e);
    EXPECT_EQ(e.mouse.eventFlags & meDoubleClick, 0);
    q.translate(down(1, 1), 10, e);
    q.translate(up(1, 1), 10, e);
    EXPECT_EQ(e.what, evMouseUp);
    EXPECT_NE(e.mouse.eventFlags & meDoubleClick, 0);
}

TEST(EventQueue, AThirdQuickPressStartsAgain) {
    TEventQueue q;
    TEvent e;
    // Presses pair up as 1-2 and 3-4, so the one after the loop completes a second pair; a double
    // click does not serve as the first half of another.
    for (int i = 0; i < 3; ++i) {
        q.translate(down(1, 1), 100, e);
        q.translate(up(1, 1), 100, e);
    }
    q.translate(down(1, 1), 100, e);
    EXPECT_NE(e.mouse.eventFlags & meDoubleClick, 0);
}

TEST(EventQueue, AHeldButtonRepeatsAfterADelay) {
    TEventQueue q;
    TEvent e;
    // -1 stands for no repeat to wait for, as no button is held.
    EXPECT_EQ(q.msUntilAuto(0), -1);
    q.translate(down(2, 3), 1000, e);
    EXPECT_EQ(e.what, evMouseDown);
    EXPECT_EQ(q.msUntilAuto(1000), 440);
    EXPECT_FALSE(q.autoEvent(1439, e));
    ASSERT_TRUE(q.autoEvent(1440, e));
    EXPECT_EQ(e.what, evMouseAuto);
    EXPECT_EQ(e.mouse.where, (TPoint{2, 3}));
    // The repeat at 1440 puts the next one at 1440 + 55 = 1495, so 1450 is too early.
    EXPECT_FALSE(q.autoEvent(1450, e));
    EXPECT_TRUE(q.autoEvent(1495, e)); // then every 55 ms
    q.translate(up(2, 3), 1500, e);
    EXPECT_EQ(e.what, evMouseUp);
    // The release ends the repeats, however much time passes afterwards.
    EXPECT_FALSE(q.autoEvent(5000, e));
}

TEST(EventQueue, MovesAreReportedOnlyWhenTheCellChanges) {
    TEventQueue q;
    TEvent e;
    auto move = [](int x, int y) {
        return THeadlessTerminal::mouseEvent(InputEvent::Kind::MouseMove, x, y, 1);
    };
    EXPECT_TRUE(q.translate(move(1, 1), 0, e));
    EXPECT_EQ(e.what, evMouseMove);
    EXPECT_EQ(e.mouse.buttons, 1);
    EXPECT_FALSE(q.translate(move(1, 1), 0, e));
    // A resize or a wheel turn yields no event from translate, and the false return tells the
    // caller not to use e.
    EXPECT_FALSE(q.translate(THeadlessTerminal::resizeEvent(90, 30), 0, e));
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::MouseWheelUp;
    EXPECT_FALSE(q.translate(wheel, 0, e));
}
