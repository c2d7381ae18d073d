// The filtered, upper-casing and masked input line.
#include "platform/terminal/KeyCodes.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TQueryMode.h"
#include "tests/programmer/controls/ControlHost.h"

#include <cstring>
#include <string>

namespace {

// Tests an input line that filters what is typed, turns letters into capitals and can draw stars
// in place of its text. make() puts a focused line on the host's dialog, and type() and key() then
// send keystrokes to whatever has the focus. The results are read from the line's data buffer,
// from the screen after flushScreen(), or from a record passed to setData(). Under TQueryMode,
// setData() works the other way round and writes the text into the caller's buffer.
class FieldInputLine : public ControlHost {
protected:
    // A line at dialog (2, 2), 14 columns, for `chars` characters.
    TFieldInputLine* make(int chars, int filter, short masked = 0) {
        // The constructor's limit counts the closing zero, hence the + 1: for 10 characters it
        // gets 11, and maxLen becomes 10.
        auto* line = add(new TFieldInputLine(TRect(2, 2, 16, 3), chars + 1, 3043, masked));
        line->setFilter(filter);
        // Keys go to the focused view, so when a test makes a second line, the typing that follows
        // lands in the newer one.
        line->focus();
        return line;
    }
};

} // namespace

TEST_F(FieldInputLine, EachFilterTakesItsCharactersAndCapitalisesLetters) {
    struct Case {
        int filter;
        const char* typed;
        const char* text;
    } cases[] = {
        {TFieldInputLine::cfPrintable, "a~ {}", "A~ {}"},
        {TFieldInputLine::cfAlnumSpace, "ab1 -_!z", "AB1 Z"},
        {TFieldInputLine::cfAlpha, "a1b 2C", "ABC"},
        {TFieldInputLine::cfDigit, "1-2a 3.", "123"},
        {TFieldInputLine::cfHexDigit, "fg9Ax", "F9A"},
        {TFieldInputLine::cfNumericDash, "1 -2x\t.", "1 -2"},
        {TFieldInputLine::cfAlnum, "a 1-b", "A1B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Twelve characters are more than the longest typed string has, so what is missing from
        // the text was refused by the filter and not cut by the length. For example, cfNumericDash
        // keeps the digits, the space and the dash of "1 -2x\t." and drops the x, the tab and the
        // point.
        TFieldInputLine* line = make(12, c.filter);
        type(c.typed);
        EXPECT_STREQ(line->data, c.text);
        // The lines of all cases use the same rectangle, so the old one goes before the next is
        // made.
        TView::destroy(line);
    }
}

TEST_F(FieldInputLine, RefusedCharactersAreLost) {
    TFieldInputLine* digits = make(9, TFieldInputLine::cfDigit);
    EXPECT_TRUE(key('-')); // the key is used up, nothing else sees it
    EXPECT_STREQ(digits->data, "");
    // Codes above 126 are no character of any field: Ctrl-Backspace (127), code page bytes.
    TFieldInputLine* any = make(9, TFieldInputLine::cfPrintable);
    for (ushort k : {ushort(kb::CtrlBack), ushort(0x00E9), ushort(0x0080), ushort(0x00FF)}) {
        // A true result means the key was used up, even though the text stays empty.
        EXPECT_TRUE(key(k)) << k;
    }
    EXPECT_STREQ(any->data, "");
}

TEST_F(FieldInputLine, ControlKeysReachTheStandardLine) {
    TFieldInputLine* line = make(9, TFieldInputLine::cfDigit);
    type("123");
    key(kb::Back);
    EXPECT_STREQ(line->data, "12");
    key(kb::Home);
    // Home puts the cursor before the "1" of "12", so Del removes that character and leaves "2".
    key(kb::Del);
    EXPECT_STREQ(line->data, "2");
    key(kb::CtrlY);
    EXPECT_STREQ(line->data, "");
    TEvent enter = TTestEvents::key(kb::Enter);
    // The event goes straight to the line so that it can be examined afterwards. A handled event
    // would no longer be evKeyDown, and the dialog could not act on Enter.
    line->handleEvent(enter);
    EXPECT_EQ(enter.what, evKeyDown); // left for the dialog
}

TEST_F(FieldInputLine, AFullLineTakesNothingAfterItsLastCharacter) {
    TFieldInputLine* line = make(10, TFieldInputLine::cfAlnumSpace, 1);
    type("abcdefghij");
    // The cursor may stand one place after the last character, so its highest value is maxLen
    // itself, here 10.
    EXPECT_EQ(line->curPos, 10);
    EXPECT_TRUE(key('k'));
    EXPECT_STREQ(line->data, "ABCDEFGHIJ");
    app.flushScreen();
    // The 14 columns hold one leading blank, ten stars and three blanks.
    EXPECT_TRUE(h.textIs(sx(2), sy(2), " **********   "));
}

TEST_F(FieldInputLine, AMaskedLineDrawsStarsButKeepsItsText) {
    TFieldInputLine* line = make(10, TFieldInputLine::cfAlnumSpace, 1);
    app.flushScreen();
    // An empty masked line draws blanks, so the stars show how many characters were typed and not
    // how many fit.
    EXPECT_TRUE(h.textIs(sx(2), sy(2), std::string(14, ' ')));
    type("abc");
    app.flushScreen();
    EXPECT_TRUE(h.textIs(sx(2), sy(2), " ***          "));
    // One leading blank plus three characters puts the cursor four columns into the line.
    EXPECT_TRUE(h.cursorIs(sx(2) + 4, sy(2)));
    EXPECT_STREQ(line->data, "ABC");

    // This line covers the masked one at the same place and takes the focus, so the screen check
    // below sees its clear text.
    TFieldInputLine* plain = make(10, TFieldInputLine::cfAlnumSpace, 0);
    type("abc");
    app.flushScreen();
    EXPECT_TRUE(h.textIs(sx(2), sy(2), " ABC          "));
    EXPECT_STREQ(plain->data, "ABC");
}

TEST_F(FieldInputLine, TypingOverASelectionSwitchesToInsertMode) {
    TFieldInputLine* line = make(10, TFieldInputLine::cfAlnumSpace);
    char rec[11] = "OLD TEXT";
    line->setData(rec);
    key(kb::Ins); // overwrite mode
    // sfCursorIns set means overwrite mode, despite its name; it is clear while the line inserts.
    ASSERT_TRUE(line->getState(sfCursorIns));
    key(kb::Tab); // to the button
    key(kb::Tab); // back: the text is selected
    // The selection must not be empty here, or the next key would not test the replacing of
    // selected text.
    ASSERT_LT(line->selStart, line->selEnd);
    type("n");
    EXPECT_STREQ(line->data, "N");
    EXPECT_FALSE(line->getState(sfCursorIns));
    type("ew");
    EXPECT_STREQ(line->data, "NEW");
}

TEST_F(FieldInputLine, QueryModeSetDataCopiesTheClearTextOut) {
    TFieldInputLine* line = make(10, TFieldInputLine::cfAlnumSpace, 1);
    type("secret");
    char out[11];
    // The x fill makes a missing closing zero visible in the comparison below.
    std::memset(out, 'x', sizeof out);
    {
        TQueryMode query(*line);
        line->setData(out);
    }
    EXPECT_STREQ(out, "SECRET");
    EXPECT_STREQ(line->data, "SECRET");
    // The mode must end with the scope of query; otherwise the setData(in) below would write into
    // its argument again instead of loading it.
    EXPECT_FALSE(line->getState(sfDefault));
    char in[11] = "LOADED";
    line->setData(in); // not in query mode: loads
    EXPECT_STREQ(line->data, "LOADED");
}

TEST_F(FieldInputLine, ACopyIsIndependent) {
    TFieldInputLine prototype(TRect(1, 1, 11, 2), 6, 3015, 1);
    prototype.setFilter(TFieldInputLine::cfDigit);
    std::strcpy(prototype.data, "123");
    TFieldInputLine copy(prototype);
    // With a shared buffer this would change the prototype's "123" to "9".
    std::strcpy(copy.data, "9");
    EXPECT_STREQ(prototype.data, "123");
    EXPECT_EQ(copy.maxLen, 5);
    EXPECT_EQ(copy.helpCtx, 3015);
    EXPECT_EQ(copy.maskMode, 1);
    EXPECT_EQ(copy.filter, TFieldInputLine::filterOf(TFieldInputLine::cfDigit));
    EXPECT_EQ(copy.fillChar, '*');
    EXPECT_EQ(copy.getBounds(), prototype.getBounds());
    EXPECT_EQ(copy.owner, nullptr);
}

TEST_F(FieldInputLine, AnUnknownFilterNumberKeepsTheFilter) {
    TFieldInputLine* line = make(9, TFieldInputLine::cfDigit);
    // filterOf(7) is null, and setFilter() must not store that in place of the digit filter
    // already set.
    line->setFilter(7);
    line->setFilter(-1);
    EXPECT_EQ(line->filter, TFieldInputLine::filterOf(TFieldInputLine::cfDigit));
    EXPECT_EQ(TFieldInputLine::filterOf(7), nullptr);
}
