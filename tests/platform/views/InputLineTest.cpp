// Editing in an input line: keys, modes, selection, scrolling, mouse and the data record.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TInputLine.h"
#include "tests/support/TScreenHarness.h"
#include "tests/support/TTestEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A dialog at (10, 5) on the screen with a 12-column line at (2, 2) (screen (12, 7)) and a
// button after it, so that the focus can leave the line and come back.
class InputLine : public ::testing::Test {
protected:
    // Has to precede app, which is built from its context.
    TScreenHarness h;
    TApplication app{h.context()};
    TDialog* dialog = new TDialog(TRect(10, 4, 50, 14), "Edit");
    // Room for 20 characters and a terminator. Of the 12 columns, the first and the last are kept
    // for the scroll arrows, so ten show text.
    TInputLine* line = new TInputLine(TRect(2, 2, 14, 3), 21);

    void SetUp() override {
        // The line goes in before the button, and these are the only two stops: one Tab leaves the
        // line and a second comes back to it.
        dialog->insert(line);
        dialog->insert(new TButton(TRect(20, 6, 30, 8), "O~k~", cmOK, bfDefault));
        TProgram::deskTop->insert(dialog);
        line->focus();
    }
    // Writes straight into the buffer, so the text must not exceed 20 characters. The selection is
    // dropped because the next typed character would otherwise replace everything; tests that
    // depend on the cursor set curPos afterwards.
    void set(const char* text) {
        std::strcpy(line->data, text);
        line->selectAll(false);
    }
    // Sends a key to the dialog; true when some view used it.
    bool key(ushort code, ushort shift = 0) {
        // The handler changes the event in place and turns it into evNothing when a view has used
        // it. No event loop runs here, so the effect is there as soon as the call returns.
        TEvent e = TTestEvents::key(code, shift);
        dialog->handleEvent(e);
        return e.what == evNothing;
    }
    void type(const char* s) {
        for (; *s != '\0'; ++s) {
            // The cast to uchar keeps a character above 127 from turning into a negative number
            // and filling the high byte of the key code.
            key(static_cast<uchar>(*s));
        }
    }
    // Returned as a string, so that EXPECT_EQ compares characters and not pointers.
    std::string text() const { return line->data; }
};

} // namespace

TEST_F(InputLine, TypedCharactersAreInsertedAtTheCursor) {
    type("helo");
    // Moves the cursor from 4 to 3, between the "l" and the "o".
    key(kb::Left);
    type("l");
    EXPECT_EQ(text(), "hello");
    EXPECT_EQ(line->curPos, 4);
    // Nothing is drawn to the terminal by itself without the event loop, so the screen is flushed
    // before it is looked at.
    app.flushScreen();
    EXPECT_TRUE(h.textIs(12, 7, " hello      "));
    // Column 12, one for the left margin and four for the position make 17.
    EXPECT_TRUE(h.cursorIs(17, 7));
    EXPECT_EQ(h.terminal().cursorShape(), CursorShape::Underline);
}

TEST_F(InputLine, EditingKeys) {
    struct Case {
        const char* before;
        int pos;
        ushort key;
        const char* after;
        int posAfter;
    } cases[] = {
        {"abc", 1, kb::Left, "abc", 0},  {"abc", 0, kb::Left, "abc", 0},
        {"abc", 1, kb::Right, "abc", 2}, {"abc", 3, kb::Right, "abc", 3},
        {"abc", 2, kb::Home, "abc", 0},  {"abc", 0, kb::End, "abc", 3},
        {"abc", 2, kb::Back, "ac", 1},   {"abc", 0, kb::Back, "abc", 0},
        {"abc", 1, kb::Del, "ac", 1},    {"abc", 3, kb::Del, "abc", 3},
        {"abc", 1, kb::CtrlS, "abc", 0}, {"abc", 1, kb::CtrlD, "abc", 2},
        {"abc", 2, kb::CtrlA, "abc", 0}, {"abc", 0, kb::CtrlF, "abc", 3},
        {"abc", 1, kb::CtrlG, "ac", 1},  {"abc", 2, kb::CtrlH, "ac", 1},
        {"abc", 2, kb::CtrlY, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " key " + std::to_string(c.key));
        set(c.before);
        line->curPos = c.pos;
        // A key counts as used even where it has nothing to do, such as Left at position 0 or Del
        // at the end, so it does not travel on to other views.
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(line->curPos, c.posAfter);
    }
}

TEST_F(InputLine, InsTogglesOverwriteModeWithABlockCursor) {
    set("abcd");
    line->curPos = 1;
    key(kb::Ins);
    EXPECT_TRUE(line->getState(sfCursorIns));
    // Overwrites "b" and "c" and leaves the cursor at 3, where the "Z" typed after the second
    // toggle is inserted before the "d".
    type("XY");
    EXPECT_EQ(text(), "aXYd");
    app.flushScreen();
    EXPECT_EQ(h.terminal().cursorShape(), CursorShape::Block);
    key(kb::CtrlV);
    EXPECT_FALSE(line->getState(sfCursorIns));
    type("Z");
    EXPECT_EQ(text(), "aXYZd");
}

TEST_F(InputLine, FocusSelectsAllSoThatTheFirstCharacterReplacesTheText) {
    set("old text");
    key(kb::Tab); // to the button
    key(kb::Tab); // back: the whole text is selected
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 8);
    app.flushScreen();
    // Column 13 is the first text cell; column 12 is the margin.
    EXPECT_TRUE(h.attrIs(13, 7, 0x2F)); // selected text
    type("n");
    EXPECT_EQ(text(), "n");
    EXPECT_EQ(line->selStart, line->selEnd);
}

TEST_F(InputLine, AFullLineTakesNoMoreCharacters) {
    set("12345678901234567890");
    line->curPos = 20;
    EXPECT_TRUE(key('x'));
    EXPECT_EQ(text(), "12345678901234567890");
    // The limit holds in the middle as well: an insertion there does not push the last character
    // out.
    line->curPos = 3;
    key('x');
    EXPECT_EQ(text(), "12345678901234567890");
}

TEST_F(InputLine, LongTextScrollsAndShowsArrows) {
    type("abcdefghijklmnop"); // 16 characters in 10 visible columns
    // The cursor stands after the last character, at 16, and ten columns are visible, so the text
    // starts at 16 - 10 = 6.
    EXPECT_EQ(line->firstPos, 6);
    app.flushScreen();
    EXPECT_TRUE(h.textIs(12, 7, "\x11ghijklmnop "));
    EXPECT_TRUE(h.attrIs(12, 7, 0x1A)); // arrows colour
    key(kb::Home);
    app.flushScreen();
    // From position 0 the ten columns show "a" to "j", and the arrow on the right tells that more
    // follows.
    EXPECT_TRUE(h.textIs(12, 7, " abcdefghij\x10"));
    EXPECT_TRUE(h.cursorIs(13, 7));
}

TEST_F(InputLine, ShiftWithCursorKeysExtendsTheSelection) {
    set("abcdef");
    line->curPos = 1;
    key(kb::Right, kb::LeftShift);
    key(kb::Right, kb::LeftShift);
    EXPECT_EQ(line->selStart, 1);
    EXPECT_EQ(line->selEnd, 3);
    key(kb::End, kb::LeftShift);
    EXPECT_EQ(line->selEnd, 6);
    // The moving end jumps from 6 over the anchor to 0, so the two ends change places: the
    // selection is now 0 to 1, just the "a", which "Z" then replaces.
    key(kb::Home, kb::LeftShift); // the anchor stays at 1
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 1);
    type("Z");
    EXPECT_EQ(text(), "Zbcdef");
}

TEST_F(InputLine, KeysItDoesNotUseAreLeftForOthers) {
    for (ushort k : {kb::Enter, kb::F1, kb::AltX, kb::CtrlB, kb::PgDn}) {
        TEvent e = TTestEvents::key(k);
        // Sent to the line itself, because the dialog or another view might use the key and hide
        // what the line did with it.
        line->handleEvent(e);
        EXPECT_EQ(e.what, evKeyDown) << std::hex << k;
    }
}

TEST_F(InputLine, TheMousePlacesTheCursorDragsASelectionAndSelectsAllOnDoubleClick) {
    set("hello world");
    h.click(15, 7) // column 3 of the line: position 2
        .check([&] {
            EXPECT_EQ(line->curPos, 2);
            EXPECT_EQ(line->selStart, line->selEnd);
        })
        .advanceClock(1000)
        .mouseDown(13, 7)
        .mouseMove(18, 7)
        .mouseUp(18, 7)
        .check([&] {
            // Columns 13 and 18 are positions 0 and 5, so the drag covers "hello". The clock is
            // moved on beforehand so that the press does not pair with the earlier click as a
            // double click.
            EXPECT_EQ(line->selStart, 0);
            EXPECT_EQ(line->selEnd, 5);
        })
        .advanceClock(1000)
        .doubleClick(16, 7)
        .check([&] {
            EXPECT_EQ(line->selStart, 0);
            EXPECT_EQ(line->selEnd, 11);
        });
    h.run(app);
}

TEST_F(InputLine, DataRecordIsTheBufferOfMaxLenPlusOne) {
    EXPECT_EQ(line->maxLen, 20);
    EXPECT_EQ(line->dataSize(), 21);
    char rec[21] = "from the record";
    line->setData(rec);
    EXPECT_EQ(text(), "from the record");
    EXPECT_EQ(line->selEnd, 15); // loaded text is selected
    char full[21];
    std::memset(full, 'x', sizeof full); // no terminator: the line adds its own
    line->setData(full);
    // Of the 21 bytes the line keeps 20; the last place in the buffer is taken by the terminator.
    EXPECT_EQ(text(), std::string(20, 'x'));
    char out[21];
    line->getData(out);
    // The whole buffer is compared, including the bytes behind the terminator.
    EXPECT_EQ(std::memcmp(out, line->data, 21), 0);
}

// The program uses sfDefault for its own purposes; the line must neither set nor clear it.
TEST_F(InputLine, LeavesTheDefaultStateFlagAlone) {
    // Set directly and not through setState, so nothing but the flag changes. Typing, a round trip
    // of the focus and setData follow; then the round trip is repeated with the flag clear.
    line->state |= sfDefault;
    type("abc");
    key(kb::Tab);
    key(kb::Tab);
    char rec[21] = "x";
    line->setData(rec);
    EXPECT_TRUE(line->getState(sfDefault));
    // ~ works on int, hence the cast back to ushort.
    line->state &= static_cast<ushort>(~sfDefault);
    key(kb::Tab);
    key(kb::Tab);
    EXPECT_FALSE(line->getState(sfDefault));
}

TEST_F(InputLine, ACopyHasItsOwnBuffer) {
    // The subclass offers a public copy constructor. It is defaulted, so the base class's copy has
    // to supply the separate buffer.
    class TCopyable : public TInputLine {
    public:
        using TInputLine::TInputLine;
        TCopyable(const TCopyable& o) = default;
    };
    TCopyable a(TRect(0, 0, 10, 1), 8);
    std::strcpy(a.data, "abc");
    TCopyable b(a);
    std::strcpy(b.data, "xyz");
    EXPECT_STREQ(a.data, "abc");
    // The limit of 8 given to the original includes the terminator, and the copy takes over the
    // resulting 7.
    EXPECT_EQ(b.maxLen, 7);
    EXPECT_EQ(b.owner, nullptr);
}
