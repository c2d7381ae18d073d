// The text views: labels, the dynamic text with its own wrapping, and the read-only field.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/TStaticText.h"
#include "programmer/controls/TDynamicText.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TFieldLabel.h"
#include "programmer/controls/TQueryMode.h"
#include "programmer/controls/TReadOnlyField.h"
#include "tests/programmer/controls/ControlHost.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests the views that show text in a dialog: dynamic text, the read-only field and labels. rows()
// flushes the screen and returns what the terminal shows, which lets the tests compare drawn
// output as well as stored text. The wrapping is checked by drawing a dynamic text beside a static
// text of the same size. The read-only field adds a record of fixed size and its own colour, and
// the labels are tested for the keys they react to.
class TextViews : public ControlHost {
protected:
    // x and y are dialog coordinates, which sx() and sy() turn into screen positions. The rows
    // come back at full width, so trailing blanks count in comparisons.
    std::vector<std::string> rows(int x, int y, int width, int count) {
        app.flushScreen();
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(h.terminal().text(sx(x), sy(y + i), width));
        }
        return out;
    }
};

} // namespace

TEST_F(TextViews, DynamicTextHoldsAtMostItsLength) {
    auto* text = add(new TDynamicText(TRect(1, 1, 20, 2), 5, 0));
    text->setText("HELLO WORLD");
    // The view is 19 columns wide, so the cut after five characters comes from the length and not
    // from the rectangle.
    EXPECT_EQ(text->text(), "HELLO");
    char out[6];
    std::memset(out, 'x', sizeof out);
    // The caller's buffer needs one byte more than the length, here 6 for a length of 5.
    text->getText(out); // no zero in the buffer: all five characters and a zero
    EXPECT_STREQ(out, "HELLO");
    EXPECT_EQ(rows(1, 1, 19, 1)[0], "HELLO" + std::string(14, ' '));

    text->setText("HI");
    std::memset(out, 'x', sizeof out);
    text->getText(out);
    // A shorter text is filled up with zeros to the full size. The explicit length 6 keeps those
    // zeros in the comparison, where a plain C string would stop at the first.
    EXPECT_EQ(std::string(out, 6), std::string("HI\0\0\0\0", 6));
    // The 17 blanks prove that the rest of the longer "HELLO" was erased from the screen.
    EXPECT_EQ(rows(1, 1, 19, 1)[0], "HI" + std::string(17, ' '));

    text->clear('\0');
    EXPECT_EQ(text->text(), "");
}

// The same layout as the platform's static text, for every case, also past 255 characters.
TEST_F(TextViews, DynamicTextWrapsAndCentresLikeStaticText) {
    const std::string longText = std::string(300, 'a') + " end";
    // \x03 at the start of a line centres it. The literals are split after it because a following
    // a or c is a hex digit and would become part of the escape.
    const char* texts[] = {
        "hello world",
        "one two three",
        "\x03"
        "centre",
        "\x03"
        "a long line wraps on",
        "\x03"
        "a\nb",
        "first\nsecond",
        "abcdefghij",
        "  lead",
        "a\n\nb",
        "\x03"
        "x\n\n\x03y",
        "word         next",
    };
    const int width = 7;
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        auto* dynamic = add(new TDynamicText(TRect(1, 1, 1 + width, 4), 40, 0));
        // Both views are 7 columns by 3 rows, at columns 1 and 10, so they do not overlap and
        // their rows can be compared directly.
        auto* fixed = add(new TStaticText(TRect(10, 1, 10 + width, 4), t));
        dynamic->setText(t);
        EXPECT_EQ(rows(1, 1, width, 3), rows(10, 1, width, 3));
        // Both go before the next pair is drawn at the same places.
        TView::destroy(dynamic);
        TView::destroy(fixed);
    }
    // The length of 400 leaves room for all 304 characters, so nothing is cut before the wrapping.
    auto* big = add(new TDynamicText(TRect(1, 1, 41, 11), 400, 0));
    big->setText(longText.c_str());
    const auto shown = rows(1, 1, 40, 10);
    EXPECT_EQ(shown[0], std::string(40, 'a'));
    EXPECT_EQ(shown[6], std::string(40, 'a'));
    EXPECT_EQ(shown[7], std::string(20, 'a') + " end" + std::string(16, ' ')); // 300 = 7 * 40 + 20
    EXPECT_EQ(shown[8], std::string(40, ' '));
}

TEST_F(TextViews, ACopyOfADynamicTextHasItsOwnBuffer) {
    TDynamicText original(TRect(1, 1, 20, 2), 8, 77);
    original.setText("ABC");
    TDynamicText copy(original);
    copy.setText("XYZ");
    EXPECT_EQ(original.text(), "ABC");
    EXPECT_EQ(copy.text(), "XYZ");
    EXPECT_EQ(copy.length(), 8);
    EXPECT_EQ(copy.helpCtx, 77);
}

TEST_F(TextViews, ReadOnlyFieldRecordIsItsWholeBuffer) {
    auto* serial = add(new TReadOnlyField(TRect(3, 3, 13, 4), 11, 3065));
    EXPECT_EQ(serial->dataSize(), 11);
    char rec[12] = "0123456789";
    serial->setData(rec);
    EXPECT_EQ(serial->text(), "0123456789");
    EXPECT_EQ(rows(3, 3, 10, 1)[0], "0123456789");

    char out[12];
    std::memset(out, 'x', sizeof out);
    serial->getData(out);
    // The record is the ten digits and their zero; the x in the twelfth byte shows that getData()
    // wrote no further.
    EXPECT_EQ(std::string(out, 12), std::string("0123456789\0x", 12)); // exactly 11 bytes

    std::memset(out, 'x', sizeof out);
    {
        TQueryMode query(*serial);
        // In query mode the destination needs twelve bytes, one more than dataSize() reports.
        serial->setData(out); // the text out, and a zero after the eleven bytes
    }
    EXPECT_EQ(std::string(out, 12), std::string("0123456789\0\0", 12));
    EXPECT_EQ(serial->text(), "0123456789");
}

TEST_F(TextViews, ReadOnlyFieldIsDrawnInTheReadOnlyColour) {
    auto* serial = add(new TReadOnlyField(TRect(3, 3, 13, 4), 11, 3065));
    auto* plain = add(new TDynamicText(TRect(3, 5, 13, 6), 11, 0));
    serial->setText("1");
    plain->setText("1");
    app.flushScreen();
    EXPECT_EQ(h.terminal().attr(sx(3), sy(3)), HostApp::readOnly);
    // A plain dynamic text has the static text colour, entry 6 of the dialog.
    EXPECT_EQ(h.terminal().attr(sx(3), sy(5)), app.getPalette()[dialog->getPalette()[6]]);
}

TEST_F(TextViews, LabelsFocusTheirControlUnlessTheyHaveNoShortcut) {
    auto* inventory = add(new TFieldInputLine(TRect(3, 6, 16, 7), 11, 3043, 0));
    auto* other = add(new TFieldInputLine(TRect(20, 6, 30, 7), 11, 3054, 0));
    add(new TFieldLabel(TRect(3, 5, 14, 6), "~I~nventory", inventory, 0));
    // Nothing stands between the two tildes, so the label has no shortcut letter. The tildes are
    // not drawn, and the text starts after one blank.
    auto* frame = add(new TFieldLabel(TRect(20, 5, 27, 6), "~~Frame", other, 0));
    EXPECT_FALSE(frame->hasShortcut());
    app.flushScreen();
    EXPECT_TRUE(h.textIs(sx(20), sy(5), " Frame "));

    key(kb::AltI);
    EXPECT_EQ(dialog->current, inventory);
    // '~' would be the "shortcut" of "~~Frame": it must do nothing.
    TEvent e = TTestEvents::key('~');
    // The event is sent straight to the label, so the check below can see that the label did not
    // use it up.
    frame->handleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(dialog->current, inventory);

    // A prototype label is linked to nothing and reacts to nothing.
    TFieldLabel prototype(TRect(0, 0, 5, 1), "~A~b", nullptr, 3053);
    EXPECT_EQ(prototype.helpCtx, 3053);
    TEvent alt = TTestEvents::key(kb::AltA);
    // Alt-A matches the label's own shortcut, yet with a null link there is no control to focus
    // and the event must be left alone.
    prototype.handleEvent(alt);
    EXPECT_EQ(alt.what, evKeyDown);
}
