// The picture line of the receiver frequency: overwrite editing over the picture positions,
// the cursor rules, and its record.
#include "platform/terminal/KeyCodes.h"
#include "programmer/controls/TPictureInputLine.h"
#include "programmer/controls/TQueryMode.h"
#include "tests/programmer/controls/ControlHost.h"

#include <cstring>
#include <string>

namespace {

// Tests a line whose picture fixes which positions can be typed at and which characters are
// literals. The constructor adds a focused line with the picture 999.99999, so positions 0 to 2
// and 4 to 8 take digits and position 3 is the point. set() prepares a text and cursor directly,
// while setData() loads a record and leaves the cursor after the text. Typing overwrites, the
// cursor skips literals and wraps at both ends, and a record leaves the literals out.
class PictureLine : public ControlHost {
protected:
    PictureLine() {
        line = add(new TPictureInputLine(TRect(3, 9, 15, 10), "999.99999", 3044));
        line->focus();
    }
    void set(const char* text, int pos) {
        // Writing into data bypasses setData(), which would select the text and move the cursor
        // behind it. The text must fit the picture, as nothing is checked here.
        std::strcpy(line->data, text);
        line->curPos = pos;
    }
    std::string text() const { return line->data; }

    TPictureInputLine* line;
};

} // namespace

TEST_F(PictureLine, ANewLineShowsItsBlanksWithTheCursorAtTheStart) {
    EXPECT_EQ(text(), "000.00000");
    EXPECT_EQ(line->maxLen, 9);
    // The record has room for all nine picture characters and a zero, although the point is not
    // stored in it.
    EXPECT_EQ(line->dataSize(), 10);
    EXPECT_TRUE(line->getState(sfCursorIns));
    app.flushScreen();
    EXPECT_TRUE(h.textIs(sx(3), sy(9), " 000.00000  "));
    EXPECT_TRUE(h.cursorIs(sx(4), sy(9)));
    EXPECT_EQ(h.terminal().cursorShape(), CursorShape::Block);
}

TEST_F(PictureLine, TypingOverwritesAndSkipsThePoint) {
    type("1234");
    EXPECT_EQ(text(), "123.40000");
    // 1, 2 and 3 fill positions 0 to 2, the cursor jumps over the point at 3, and 4 goes into
    // position 4, which leaves the cursor at 5.
    EXPECT_EQ(line->curPos, 5);
    type("5678");
    EXPECT_EQ(text(), "123.45678");
    EXPECT_EQ(line->curPos, 0); // a full line starts over
    type("x-");
    EXPECT_EQ(text(), "123.45678"); // a digit position takes digits only
}

TEST_F(PictureLine, CursorAndEditingKeys) {
    struct Case {
        const char* before;
        int pos;
        ushort key;
        const char* after;
        int posAfter;
    } cases[] = {
        {"123.45678", 0, kb::Left, "123.45678", 8},  {"123.45678", 8, kb::Right, "123.45678", 0},
        {"123.45678", 2, kb::Right, "123.45678", 4}, {"123.45678", 4, kb::Left, "123.45678", 2},
        {"123.45678", 1, kb::End, "123.45678", 8},   {"123.45678", 6, kb::Home, "123.45678", 0},
        {"123.45678", 2, kb::Del, "124.56780", 2},   {"123.45678", 4, kb::Del, "123.56780", 4},
        {"123.45678", 8, kb::Del, "123.45670", 8},   {"123.45678", 5, kb::Back, "123.40678", 4},
        {"123.45678", 4, kb::Back, "123.05678", 2},  {"123.45678", 0, kb::Back, "023.45678", 8},
        {"123.45678", 2, kb::Ins, "123.45678", 2},   {"123.45678", 2, kb::CtrlG, "124.56780", 2},
        {"123.45678", 5, kb::CtrlH, "123.40678", 4}, {"123.45678", 1, kb::CtrlS, "123.45678", 0},
        {"123.45678", 1, kb::CtrlD, "123.45678", 2}, {"123.45678", 7, kb::CtrlA, "123.45678", 0},
        {"123.45678", 0, kb::CtrlF, "123.45678", 8}, {"123.45678", 5, kb::CtrlY, "000.00000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " at " + std::to_string(c.pos) + " key " +
                     std::to_string(c.key));
        set(c.before, c.pos);
        // Del pulls the later digits left across the point and puts a blank at the end: at 2,
        // 123.45678 becomes 124.56780. Backspace shifts nothing. It blanks the position under the
        // cursor and then steps left, so at 5 the 5 becomes 0 and the cursor goes to 4, and at 0
        // it wraps to 8.
        key(c.key);
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(line->curPos, c.posAfter);
        // Ins must not switch the line to inserting, since shifting text to the right would push
        // digits out of their positions.
        EXPECT_TRUE(line->getState(sfCursorIns));
    }
}

TEST_F(PictureLine, ADoubleClickGoesToTheStart) {
    set("123.45678", 6);
    h.doubleClick(sx(8), sy(9)).check([&] { EXPECT_EQ(line->curPos, 0); });
    // The click and the check are queued as steps and take effect when the host runs them.
    h.run(app);
}

TEST_F(PictureLine, ItsRecordHoldsThePicturePositionsOnly) {
    set("929.61250", 0);
    char rec[10];
    std::memset(rec, 'x', sizeof rec);
    line->getData(rec);
    // The eight digits of 929.61250 come first, then one "0" as padding to nine characters, then
    // the zero.
    EXPECT_STREQ(rec, "929612500");

    char in[10] = "92A456789";
    line->setData(in);
    EXPECT_EQ(text(), "920.45678"); // the letter is blanked, the ninth character unused

    char shortRec[10] = "93";
    line->setData(shortRec);
    // The record ends after "93", so the remaining positions get their blank, which is "0" for a
    // digit.
    EXPECT_EQ(text(), "930.00000");

    std::memset(rec, 'x', sizeof rec);
    {
        TQueryMode query(*line);
        line->setData(rec); // copies the record out instead
    }
    EXPECT_STREQ(rec, "930000000");
    EXPECT_EQ(text(), "930.00000");
}

TEST_F(PictureLine, EditingAfterALoadStartsAtTheFirstPosition) {
    char rec[10] = "929000000";
    line->setData(rec); // the loaded text is selected, the cursor after it
    // 9 equals maxLen and lies one past the last position, so an editing key has to move the
    // cursor before it can change a digit.
    EXPECT_EQ(line->curPos, 9);
    key(kb::Del);
    // Del goes to position 0 and removes the first 9 of 929.00000. Had it deleted the selection,
    // the whole text would be blank.
    EXPECT_EQ(text(), "290.00000");
    type("1");
    EXPECT_EQ(text(), "190.00000");
    EXPECT_EQ(line->selStart, line->selEnd);
}

TEST_F(PictureLine, BackspaceAfterALoadOnlyMovesOntoTheLastPosition) {
    char rec[10] = "929937510";
    line->setData(rec); // the cursor stands after the text, with no character under it
    key(kb::Back);
    EXPECT_EQ(text(), "929.93751");
    EXPECT_EQ(line->curPos, 8);
    key(kb::Back);
    // The cursor now stands on position 8, so this second Backspace blanks the 1 there and steps
    // to 7.
    EXPECT_EQ(text(), "929.93750");
    EXPECT_EQ(line->curPos, 7);
}

TEST_F(PictureLine, TakingTheFocusGoesToTheStartWithoutSelecting) {
    set("123.45678", 6);
    key(kb::Tab);
    key(kb::Tab);
    // The two Tabs go to the button and back.
    EXPECT_EQ(line->curPos, 0);
    EXPECT_EQ(line->selStart, line->selEnd);
}

TEST_F(PictureLine, OtherPictures) {
    auto* hex = add(new TPictureInputLine(TRect(3, 3, 15, 4), "xx-aa-9X", 1));
    // The blank depends on the kind of position: "0" for x and 9, a space for a.
    EXPECT_STREQ(hex->data, "00-  -0X"); // an upper-case X is a literal
    hex->focus();
    type("fG1bc7");
    // The G is refused at the second hex position without moving the cursor, so the 1 that follows
    // lands there. The dashes are skipped and letters become capitals.
    EXPECT_STREQ(hex->data, "F1-BC-7X");
    char rec[9];
    hex->getData(rec);
    // Five typed positions are padded to the eight characters of maxLen. The last picture position
    // is the literal X, so X is the padding here, where the frequency line pads with "0".
    EXPECT_STREQ(rec, "F1BC7XXX"); // padded with the blank of position maxLen - 1

    // A picture without a position to type at takes nothing, and does not hang.
    auto* fixed = add(new TPictureInputLine(TRect(3, 5, 15, 6), "--", 2));
    fixed->focus();
    type("12");
    key(kb::Left);
    key(kb::Del);
    EXPECT_STREQ(fixed->data, "--");
}

TEST_F(PictureLine, ACopyHasItsOwnPictureAndText) {
    set("123.45678", 2);
    TPictureInputLine copy(*line);
    copy.picture[0] = 'a';
    std::strcpy(copy.data, "999.99999");
    EXPECT_EQ(line->picture, "999.99999");
    EXPECT_EQ(text(), "123.45678");
    // Unlike a newly built line, a copy keeps the cursor position of its source.
    EXPECT_EQ(copy.curPos, 2);
    EXPECT_EQ(copy.helpCtx, 3044);
    EXPECT_TRUE(copy.getState(sfCursorIns));
}
