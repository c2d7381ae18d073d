// Static text layout and labels.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TInputLine.h"
#include "platform/views/TLabel.h"
#include "platform/views/TStaticText.h"
#include "tests/support/TScreenHarness.h"
#include "tests/support/TTestEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws a text in a view of the given width at screen (11, 6) and returns its rows.
std::vector<std::string> layout(const char* text, int width, int rows) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* d = new TDialog(TRect(10, 4, 10 + width + 2, 4 + rows + 2), nullptr);
    d->insert(new TStaticText(TRect(1, 1, 1 + width, 1 + rows), text));
    TProgram::deskTop->insert(d);
    app.flushScreen();
    std::vector<std::string> out;
    for (int y = 0; y < rows; ++y) {
        out.push_back(h.terminal().text(11, 6 + y, width));
    }
    return out;
}

} // namespace

TEST(StaticText, WrapsCentresAndBreaksLines) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"hello world", 5, {"hello", "world", "     "}},
        {"one two three", 9, {"one two  ", "three    ", "         "}},
        {"\x03"
         "centre",
         10,
         {"  centre  ", "          "}},
        {"\x03"
         "a long line",
         7,
         {"a long ", " line  ", "       "}}, // centring goes on
        {"\x03"
         "a\nb",
         5,
         {"  a  ", "b    "}}, // a line feed ends it
        {"first\nsecond", 8, {"first   ", "second  "}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij  "}}, // one long word is cut
        {"  lead", 6, {"  lead"}},
        // The message pattern: title, three line feeds, body. The line feed after a line
        // end is skipped, so one empty row separates them; a leading blank is part of the
        // centred line, a trailing one is not.
        {"\x03 Title \n\n\n\x03 Body ", 11, {"   Title   ", "           ", "   Body    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(layout(c.text, c.width, static_cast<int>(c.rows.size())), c.rows);
    }
}

TEST(StaticText, GetTextCopiesAtMost255Characters) {
    TStaticText t(TRect(0, 0, 10, 1), std::string(300, 'x').c_str());
    char buf[256];
    t.getText(buf);
    EXPECT_EQ(std::strlen(buf), 255u);
}

namespace {

class Label : public ::testing::Test {
protected:
    TScreenHarness h;
    TApplication app{h.context()};
    TDialog* dialog = new TDialog(TRect(10, 4, 50, 14), "Labels");
    TInputLine* name = new TInputLine(TRect(10, 2, 30, 3), 20);
    TInputLine* other = new TInputLine(TRect(10, 4, 30, 5), 20);
    TLabel* label = new TLabel(TRect(2, 2, 9, 3), "~N~ame", name);
    TButton* button = new TButton(TRect(10, 6, 20, 8), "~G~o", 700, bfNormal);

    void SetUp() override {
        dialog->insert(name);
        dialog->insert(label);
        dialog->insert(other);
        dialog->insert(button);
        TProgram::deskTop->insert(dialog);
        other->focus();
    }
    void key(ushort code) {
        TEvent e = TTestEvents::key(code);
        dialog->handleEvent(e);
    }
};

} // namespace

TEST_F(Label, LightsUpWhileItsViewHasTheFocus) {
    app.flushScreen();
    EXPECT_TRUE(h.textIs(12, 7, " Name"));
    EXPECT_TRUE(h.attrIs(14, 7, 0x70)); // normal
    EXPECT_TRUE(h.attrIs(13, 7, 0x7E)); // shortcut
    name->focus();
    app.flushScreen();
    EXPECT_TRUE(label->light);
    EXPECT_TRUE(h.attrIs(14, 7, 0x7F)); // selected
    other->focus();
    EXPECT_FALSE(label->light);
}

TEST_F(Label, ItsHotLetterAndAClickFocusItsView) {
    key(kb::AltN);
    EXPECT_EQ(dialog->current, name);
    other->focus();
    key('n'); // the focused input line takes the letter
    EXPECT_EQ(dialog->current, other);
    button->focus();
    key('n'); // in post-process the label gets it
    EXPECT_EQ(dialog->current, name);
    other->focus();
    h.click(14, 7).check([&] { EXPECT_EQ(dialog->current, name); });
    h.run(app);
}

TEST_F(Label, ADisabledViewIsNotFocused) {
    name->setState(sfDisabled, true);
    key(kb::AltN);
    EXPECT_EQ(dialog->current, other);
}
