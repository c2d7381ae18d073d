// Check boxes and radio buttons: keys, hot letters in each phase, the mouse, several columns,
// help contexts and the data record.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TCheckBoxes.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TInputLine.h"
#include "platform/views/TRadioButtons.h"
#include "platform/views/TSItem.h"
#include "tests/support/TScreenHarness.h"
#include "tests/support/TTestEvents.h"

#include <gtest/gtest.h>

namespace {

TSItem* items(std::initializer_list<const char*> texts) {
    TSItem* head = nullptr;
    TSItem** tail = &head;
    for (const char* t : texts) {
        *tail = new TSItem(t, nullptr);
        tail = &(*tail)->next;
    }
    return head;
}

// A dialog at screen (10, 5): check boxes at (2, 2), radio buttons at (2, 7), an input line
// and a button.
class Cluster : public ::testing::Test {
protected:
    TScreenHarness h;
    TApplication app{h.context()};
    TDialog* dialog = new TDialog(TRect(10, 4, 60, 18), "Clusters");
    TCheckBoxes* boxes = new TCheckBoxes(
        TRect(2, 2, 24, 5), items({"~M~emory Cleanup", "~I~nvert", "~P~RC", "~T~ime"}));
    TRadioButtons* radios =
        new TRadioButtons(TRect(2, 7, 30, 9), items({"~A~", "~B~", "~C~", "~D~"}));
    TInputLine* line = new TInputLine(TRect(32, 2, 45, 3), 10);
    TButton* button = new TButton(TRect(32, 7, 44, 9), "~G~o", 500, bfNormal);

    void SetUp() override {
        boxes->helpCtx = 3005;
        radios->helpCtx = 3045;
        dialog->insert(boxes);
        dialog->insert(radios);
        dialog->insert(line);
        dialog->insert(button);
        TProgram::deskTop->insert(dialog);
        boxes->focus();
    }
    bool key(ushort code) {
        TEvent e = TTestEvents::key(code);
        dialog->handleEvent(e);
        return e.what == evNothing;
    }
};

} // namespace

TEST_F(Cluster, SpaceTogglesTheHighlightedBoxAndArrowsMoveAndWrap) {
    key(' ');
    EXPECT_EQ(boxes->value, 0x0001);
    key(kb::Down);
    key(kb::Down);
    key(' ');
    EXPECT_EQ(boxes->value, 0x0005);
    EXPECT_EQ(boxes->sel, 2);
    key(kb::Up);
    key(kb::Up);
    key(kb::Up); // from the first item to the last
    EXPECT_EQ(boxes->sel, 3);
    key(kb::Down);
    EXPECT_EQ(boxes->sel, 0);
    key(' ');
    EXPECT_EQ(boxes->value, 0x0004);
}

TEST_F(Cluster, TheHelpContextFollowsTheHighlightedItem) {
    EXPECT_EQ(dialog->getHelpCtx(), 3005);
    key(kb::Down);
    key(kb::Down);
    EXPECT_EQ(dialog->getHelpCtx(), 3007);
    radios->focus();
    key(kb::Down);
    EXPECT_EQ(dialog->getHelpCtx(), 3046);
    radios->helpCtx = hcNoContext;
    EXPECT_EQ(radios->getHelpCtx(), hcNoContext);
}

TEST_F(Cluster, RadioButtonsChooseByMovingTheHighlight) {
    radios->focus();
    key(kb::Down);
    key(kb::Down);
    EXPECT_EQ(radios->value, 2);
    key(kb::Up);
    EXPECT_EQ(radios->value, 1);
    key(' ');
    EXPECT_EQ(radios->value, 1);
    // Two rows: Right goes to the next column, Left back; past the last item Right wraps to
    // the first, and Left from the first to the last.
    key(kb::Right);
    EXPECT_EQ(radios->sel, 3);
    key(kb::Right);
    EXPECT_EQ(radios->sel, 0);
    key(kb::Left);
    EXPECT_EQ(radios->sel, 3);
    EXPECT_EQ(radios->value, 3);
}

TEST_F(Cluster, HotLettersActByPhase) {
    // Alt and the letter reach the cluster from anywhere in the dialog (pre-process).
    line->focus();
    EXPECT_TRUE(key(kb::AltI));
    EXPECT_EQ(boxes->value, 0x0002);
    EXPECT_EQ(dialog->current, boxes);
    EXPECT_EQ(boxes->sel, 1);
    // The plain letter while the cluster itself has the focus.
    EXPECT_TRUE(key('t'));
    EXPECT_EQ(boxes->value, 0x000A);
    // The plain letter while a view that does not take letters has the focus (post-process).
    button->focus();
    EXPECT_TRUE(key('c'));
    EXPECT_EQ(radios->value, 2);
    EXPECT_EQ(dialog->current, radios);
    // An input line takes the letters it is given.
    line->focus();
    EXPECT_TRUE(key('m'));
    EXPECT_EQ(boxes->value, 0x000A);
    EXPECT_STREQ(line->data, "m");
}

TEST_F(Cluster, AClickPressesTheItemUnderTheMouse) {
    // Check boxes at screen (12, 7); item 2 on row 9. Radio buttons at screen (12, 12), two
    // rows: D is in the second column, which starts at 0 + width of the widest item + 6.
    h.click(14, 9)
        .check([&] {
            EXPECT_EQ(boxes->value, 0x0004);
            EXPECT_EQ(boxes->sel, 2);
        })
        .advanceClock(1000)
        .click(12 + 7 + 1, 13)
        .check([&] {
            EXPECT_EQ(radios->value, 3);
            EXPECT_EQ(dialog->current, radios);
        })
        .advanceClock(1000)
        .mouseDown(14, 7) // pressed on one item, released on another: nothing
        .mouseMove(14, 8)
        .mouseUp(14, 8)
        .check([&] { EXPECT_EQ(boxes->value, 0x0004); });
    h.run(app);
}

TEST_F(Cluster, DrawsBoxesMarksAndTheHighlight) {
    boxes->value = 0x0002;
    boxes->drawView();
    radios->value = 2;
    radios->sel = 2;
    radios->drawView();
    app.flushScreen();
    EXPECT_TRUE(h.textIs(12, 7, " [ ] Memory Cleanup"));
    EXPECT_TRUE(h.textIs(12, 8, " [X] Invert"));
    EXPECT_TRUE(h.attrIs(13, 7, 0x3F)); // the focused cluster's highlighted item
    EXPECT_TRUE(h.attrIs(17, 7, 0x3E)); // its shortcut letter
    EXPECT_TRUE(h.attrIs(13, 8, 0x30)); // a normal item
    // The second column starts after the widest item of the first (1) and six columns.
    EXPECT_TRUE(h.textIs(12, 12, " ( ) A  (\x07) C "));
    EXPECT_TRUE(h.textIs(12, 13, " ( ) B  ( ) D "));
    EXPECT_TRUE(h.attrIs(20, 12, 0x30)); // not focused: no highlight
    EXPECT_TRUE(h.cursorIs(14, 7));
    radios->focus();
    app.flushScreen();
    EXPECT_TRUE(h.attrIs(20, 12, 0x3F));
    EXPECT_TRUE(h.cursorIs(21, 12));
}

TEST_F(Cluster, DataRecordIsTheSixteenBitValue) {
    EXPECT_EQ(boxes->dataSize(), 2);
    EXPECT_EQ(radios->dataSize(), 2);
    ushort v = 0x0009;
    boxes->setData(&v);
    EXPECT_EQ(boxes->value, 0x0009);
    v = 3;
    radios->setData(&v);
    EXPECT_EQ(radios->value, 3);
    EXPECT_EQ(radios->sel, 3); // radio buttons highlight the loaded choice
    ushort out = 0;
    boxes->getData(&out);
    EXPECT_EQ(out, 0x0009);
}

TEST_F(Cluster, ItemsBeyondSixteenCannotBeMarked) {
    boxes->value = 0xFFFF;
    EXPECT_TRUE(boxes->mark(15));
    EXPECT_FALSE(boxes->mark(16));
    boxes->press(16);
    EXPECT_EQ(boxes->value, 0xFFFF);
}

TEST(ClusterCopy, ACopyHasItsOwnTextsValueAndHighlight) {
    class TCopyableBoxes : public TCheckBoxes {
    public:
        using TCheckBoxes::TCheckBoxes;
        TCopyableBoxes(const TCopyableBoxes& o) = default;
    };
    TCopyableBoxes a(TRect(0, 0, 20, 2), items({"~O~ne", "~T~wo"}));
    a.value = 2;
    a.sel = 1;
    a.helpCtx = 3005;
    TCopyableBoxes b(a);
    b.strings[0] = "changed";
    EXPECT_EQ(a.strings[0], "~O~ne");
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(b.sel, 1);
    EXPECT_EQ(b.getHelpCtx(), 3006);
    EXPECT_EQ(b.owner, nullptr);
}
