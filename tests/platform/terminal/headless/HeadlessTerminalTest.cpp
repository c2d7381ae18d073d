/*
 * Checks the in-memory terminal from both sides: what is written can be read back as text,
 * attributes and counters, and what is pushed comes out of next() as events. Pushed events wait in
 * a queue that next() empties before it turns to the input source, and a pushed resize changes the
 * size no earlier than its event is read.
 */
#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/headless/THeadlessTerminal.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HeadlessTerminal, KeepsWhatIsWrittenAndAnswersForIt) {
    THeadlessTerminal t(10, 3, 8);
    EXPECT_EQ(t.width(), 10);
    EXPECT_EQ(t.colors(), 8);
    ScreenCell cells[3] = {{'a', 0x1F}, {0xC4, 0x70}, {'c', 0x07}};
    t.writeCells(8, 1, cells, 3); // the last cell falls off the edge
    // Eight blanks stand for columns 0 to 7; 'a' and 0xC4 take columns 8 and 9, the last two of
    // ten.
    EXPECT_EQ(t.row(1), std::string(8, ' ') + "a\xC4");
    EXPECT_EQ(t.text(8, 1, 2), "a\xC4");
    EXPECT_EQ(t.attr(9, 1), 0x70);
    EXPECT_EQ(t.ch(8, 1), 'a');
    EXPECT_EQ(t.cell(50, 50), ScreenCell{}); // outside: a blank
    t.setCursor(4, 2, CursorShape::Block);
    EXPECT_EQ(t.cursorX(), 4);
    EXPECT_EQ(t.cursorShape(), CursorShape::Block);
    t.bell();
    t.flush();
    EXPECT_EQ(t.bellCount(), 1);
    EXPECT_EQ(t.flushCount(), 1);
    // Counts the cells passed in, the clipped one included: 3, though 2 are on the screen.
    EXPECT_EQ(t.cellsWritten(), 3);
    t.resetCounters();
    EXPECT_EQ(t.bellCount() + t.flushCount() + t.cellsWritten(), 0);
}

TEST(HeadlessTerminal, ScriptedInputComesOutInOrder) {
    THeadlessTerminal t;
    t.pushText("a\r\t\b\x1B");
    t.pushKey(kb::F5, kb::CtrlShift);
    t.pushClick(3, 4);
    std::vector<InputEvent> got;
    InputEvent e;
    while (t.next(e, 0)) {
        got.push_back(e);
    }
    // Five characters, one key, and a click that makes two events, down and up: 5 + 1 + 2 = 8.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0].keyCode, 'a');
    EXPECT_EQ(got[1].keyCode, kb::Enter);
    EXPECT_EQ(got[2].keyCode, kb::Tab);
    EXPECT_EQ(got[3].keyCode, kb::Back);
    EXPECT_EQ(got[4].keyCode, kb::Esc);
    EXPECT_EQ(got[5].keyCode, kb::F5);
    EXPECT_EQ(got[5].shiftState, kb::CtrlShift);
    EXPECT_EQ(got[6].kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(got[6].x, 3);
    EXPECT_EQ(got[6].buttons, 1);
    EXPECT_EQ(got[7].kind, InputEvent::Kind::MouseUp);
    EXPECT_EQ(t.pendingInput(), 0u);
}

TEST(HeadlessTerminal, ResizeTakesEffectWhenTheEventIsRead) {
    THeadlessTerminal t(80, 25);
    t.pushResize(100, 40);
    EXPECT_EQ(t.width(), 80);
    InputEvent e;
    ASSERT_TRUE(t.next(e, 0));
    EXPECT_EQ(e.kind, InputEvent::Kind::Resize);
    EXPECT_EQ(t.width(), 100);
    EXPECT_EQ(t.height(), 40);
}

TEST(HeadlessTerminal, AnInputSourceFeedsWhenTheQueueIsEmpty) {
    THeadlessTerminal t;
    int asked = 0;
    t.setInputSource([&](InputEvent& e, int timeoutMs) {
        ++asked;
        // The timeout is coded into the key, which shows that next() hands it on: 5 gives '0' + 5
        // = '5'.
        e = THeadlessTerminal::keyEvent(static_cast<std::uint16_t>('0' + timeoutMs));
        return timeoutMs > 0;
    });
    t.pushKey('q');
    InputEvent e;
    ASSERT_TRUE(t.next(e, 0));
    EXPECT_EQ(e.keyCode, 'q');
    EXPECT_EQ(asked, 0);
    // The source is asked now, and its false at timeout 0 becomes the result of next().
    EXPECT_FALSE(t.next(e, 0));
    ASSERT_TRUE(t.next(e, 5));
    EXPECT_EQ(e.keyCode, '5');
    t.suspendMouse();
    EXPECT_TRUE(t.mouseSuspended());
}
