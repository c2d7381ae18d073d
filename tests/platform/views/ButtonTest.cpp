// Buttons: every way of pressing one, the default button, broadcasting, and the drawing.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TInputLine.h"
#include "tests/support/TEventRecorder.h"
#include "tests/support/TScreenHarness.h"
#include "tests/support/TTestEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A dialog at screen (10, 5) with an input line and the buttons Yes (600), No (601) and the
// default Ok (602, broadcasting).
class Button : public ::testing::Test {
protected:
    TScreenHarness h;
    TApplication app{h.context()};
    TDialog* dialog = new TDialog(TRect(10, 4, 50, 14), "Buttons");
    TInputLine* line = new TInputLine(TRect(2, 2, 20, 3), 20);
    TButton* yes = new TButton(TRect(2, 5, 12, 7), "~Y~es", 600, bfNormal);
    TButton* no = new TButton(TRect(14, 5, 24, 7), "~N~o", 601, bfNormal);
    TButton* ok = new TButton(TRect(26, 5, 36, 7), "O~k~", 602, bfDefault | bfBroadcast);
    TEventRecorder* recorder = new TEventRecorder;

    void SetUp() override {
        dialog->insert(line);
        dialog->insert(yes);
        dialog->insert(no);
        dialog->insert(ok);
        dialog->insert(recorder);
        TProgram::deskTop->insert(dialog);
        line->focus();
    }
    // Sends a key the way the loop does, then delivers what the key put into the queue.
    void key(ushort code) {
        TEvent e = TTestEvents::key(code);
        dialog->handleEvent(e);
        while (TProgram::pending.what != evNothing) {
            TEvent p = TProgram::pending;
            TProgram::pending.what = evNothing;
            dialog->handleEvent(p);
        }
    }
};

} // namespace

TEST_F(Button, PressedBySpaceHotLetterAndAltLetter) {
    yes->focus();
    key(' ');
    key('n');      // post-process: the focused button does not take letters
    key(kb::AltY); // pre-process, from anywhere
    line->focus();
    key('y'); // the input line takes it
    key(kb::AltN);
    EXPECT_EQ(recorder->commands(), (std::vector<ushort>{600, 601, 600, 601}));
    EXPECT_STREQ(line->data, "y");
}

TEST_F(Button, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    key(kb::Enter);
    no->focus(); // a focused button takes over the default
    EXPECT_FALSE(ok->amDefault);
    EXPECT_TRUE(no->amDefault);
    key(kb::Enter);
    line->focus(); // and gives it back when it loses the focus
    EXPECT_TRUE(ok->amDefault);
    EXPECT_FALSE(no->amDefault);
    key(kb::Enter);
    // Ok broadcasts its command; the others put theirs as events.
    EXPECT_EQ(recorder->commands(), (std::vector<ushort>{601}));
    EXPECT_EQ(recorder->count(602), 2);
}

TEST_F(Button, BroadcastingButtonTellsItsOwnerWithItselfAsInfo) {
    key(kb::AltK);
    EXPECT_EQ(recorder->commands(evBroadcast).back(), 602);
    EXPECT_EQ(recorder->lastInfo(602), ok);
}

TEST_F(Button, APressRecordsHistoryFirst) {
    recorder->seen.clear();
    key(kb::AltY);
    EXPECT_EQ(recorder->commands(evBroadcast), (std::vector<ushort>{cmRecordHistory}));
    EXPECT_EQ(recorder->commands(), (std::vector<ushort>{600}));
}

TEST_F(Button, AClickPressesOnlyWhenReleasedOnTheButton) {
    // Yes occupies screen columns 12 to 21 on rows 10 and 11; its face is columns 13 to 20 of
    // row 10, the last column and row 11 are the shadow.
    h.click(15, 10)
        .check([&] { EXPECT_EQ(recorder->commands(), (std::vector<ushort>{600})); })
        .advanceClock(1000)
        .mouseDown(15, 10)
        .mouseMove(40, 10)
        .check([&] { EXPECT_EQ(yes->state & sfSelected, sfSelected); })
        .mouseUp(40, 10)
        .advanceClock(1000)
        .click(21, 10) // the shadow column
        .advanceClock(1000)
        .click(15, 11) // the shadow row
        .check([&] { EXPECT_EQ(recorder->commands(), (std::vector<ushort>{600})); });
    h.run(app);
}

TEST_F(Button, DrawsTitleShadowAndColours) {
    app.flushScreen();
    // Normal button: face colour 0x20, shortcut 0x2E, shadow characters black on gray. The
    // title starts (width - 1 - length - 1) / 2 + 1 columns in.
    EXPECT_TRUE(h.textIs(12, 10, "   Yes   \xDC"));
    EXPECT_TRUE(h.textIs(12, 11, "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF"));
    EXPECT_TRUE(h.attrIs(15, 10, 0x2E));
    EXPECT_TRUE(h.attrIs(16, 10, 0x20));
    EXPECT_TRUE(h.attrIs(21, 10, 0x70));
    EXPECT_TRUE(h.attrIs(12, 10, 0x70));
    // The default button: 0x2B.
    EXPECT_TRUE(h.attrIs(40, 10, 0x2B));
    yes->focus();
    app.flushScreen();
    EXPECT_TRUE(h.attrIs(17, 10, 0x2F)); // selected
    EXPECT_TRUE(h.attrIs(40, 10, 0x20)); // Ok no longer the default
}

TEST_F(Button, LeftJustifiedTitleStartsAtTheFirstColumn) {
    auto* b = new TButton(TRect(2, 8, 20, 10), "~L~eft", 603, bfLeftJust);
    dialog->insert(b);
    app.flushScreen();
    EXPECT_TRUE(h.textIs(12, 13, "  Left "));
}

// Without colours, buttons carry markers instead of shadows, and windows cast no shadow.
TEST(MonochromeButton, ShowsMarkersAndNoShadow) {
    TScreenHarness h(80, 25, 1);
    TApplication app(h.context());
    auto* d = new TDialog(TRect(10, 4, 50, 14), "Mono");
    auto* b = new TButton(TRect(2, 5, 12, 7), "~Y~es", 600, bfNormal);
    d->insert(new TButton(TRect(14, 5, 24, 7), "~N~o", 601, bfDefault));
    d->insert(b);
    TProgram::deskTop->insert(d);
    app.flushScreen();
    // The focused button: the focus markers outside, brackets inside.
    EXPECT_TRUE(h.textIs(12, 10, "\xAF[ Yes  ]\xAE"));
    EXPECT_TRUE(h.textIs(24, 10, " [  No  ] ")); // the default one, not focused
    EXPECT_TRUE(h.attrIs(50, 6, 0x70));          // where a shadow would be: plain desktop
}
