// The Ok/Cancel dialog: its two buttons, the focus on the first control, and the window keys
// it shares with the message boxes.
#include "programmer/shell/views/TOkCancelDialog.h"
#include "platform/views/Commands.h"
#include "platform/views/TCheckBoxes.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TInputLine.h"
#include "platform/views/TLabel.h"
#include "platform/views/TSItem.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/views/TContextButton.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <vector>

namespace {

// A Setup General-like dialog: the buttons, then two controls each followed by its label.
struct TSampleDialog {
    // The dialog owns the views inserted into it, so these pointers are valid only until exec
    // destroys the dialog. One TSampleDialog therefore serves for one exec.
    TOkCancelDialog* dialog = new TOkCancelDialog(TRect(0, 0, 45, 13), "Sample", true);
    TInputLine* first = new TInputLine(TRect(3, 3, 20, 4), 10);
    TCheckBoxes* second = new TCheckBoxes(TRect(3, 6, 20, 7), new TSItem("Enabled", nullptr));

    TSampleDialog() {
        dialog->options |= ofCentered;
        // The order of insertion is the Tab order. The base constructor has already inserted Ok
        // and Cancel, so Tab goes from first to second, then Ok, then Cancel; the labels take no
        // focus.
        dialog->insert(first);
        dialog->insert(new TLabel(TRect(2, 2, 10, 3), "~F~irst", first));
        dialog->insert(second);
        dialog->insert(new TLabel(TRect(2, 5, 10, 6), "~S~econd", second));
    }
};

class OkCancelDialogTest : public TShellFixture {
protected:
    // The application is needed for its desktop, on which exec runs the dialog directly. The tests
    // here never call h.run, so their scripts have no About box to close.
    void SetUp() override { makeApp(); }

    std::optional<ushort> exec(TOkCancelDialog* dialog) {
        // The result is kept before the dialog is destroyed. An empty optional equals no command,
        // so a dialog that gave no result fails the callers' comparisons.
        std::optional<ushort> result = h.exec(*TProgram::deskTop, dialog);
        TView::destroy(dialog);
        return result;
    }
};

} // namespace

TEST_F(OkCancelDialogTest, OkAndCancelSitAtTheBottomRight) {
    // The bounds are relative to the dialog. With a width of 61, Cancel ends at 59 and Ok at 47:
    // each is 10 wide, with 2 columns between them and 2 to the right edge. With a height of 18,
    // both take rows 15 and 16.
    auto* d = new TOkCancelDialog(TRect(0, 0, 61, 18), "Setup Color", true);
    std::vector<TContextButton*> buttons;
    d->forEachView([&](TView* v) {
        if (auto* b = dynamic_cast<TContextButton*>(v)) {
            buttons.insert(buttons.begin(), b); // front to back: the first inserted ends first
        }
    });
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->title, "~O~k");
    EXPECT_EQ(buttons[0]->command, cmOK);
    EXPECT_TRUE(buttons[0]->amDefault);
    EXPECT_EQ(buttons[0]->helpCtx, hcOptionOk);
    EXPECT_EQ(buttons[0]->getBounds(), TRect(37, 15, 47, 17));
    EXPECT_EQ(buttons[1]->title, "Cancel");
    EXPECT_EQ(buttons[1]->command, cmCancel);
    EXPECT_FALSE(buttons[1]->amDefault);
    EXPECT_EQ(buttons[1]->helpCtx, hcOptionCancel);
    EXPECT_EQ(buttons[1]->getBounds(), TRect(49, 15, 59, 17));
    EXPECT_EQ(d->dragMode, dmLimitAll);
    // This dialog was never inserted into a group, so nothing else would destroy it.
    TView::destroy(d);

    auto* bare = new TOkCancelDialog(TRect(0, 0, 30, 10), "Bare", false);
    int views = 0;
    bare->forEachView([&](TView*) { ++views; });
    EXPECT_EQ(views, 1); // the frame alone
    TView::destroy(bare);
}

TEST_F(OkCancelDialogTest, FocusFirstControlSelectsTheFirstControlAfterTheButtons) {
    TSampleDialog sample;
    // Called before the dialog runs, so that the first Tab of the script starts from the first
    // control and not from a button.
    sample.dialog->focusFirstControl();
    EXPECT_EQ(sample.dialog->current, sample.first);
    h.press(kb::Tab)
        .check([&] { EXPECT_EQ(sample.dialog->current, sample.second); })
        .press(kb::Tab)
        .expectRow(24, " F1 Help \xB3 Close and accept the settings in this dialog box")
        .press(kb::Tab)
        .expectRow(24, " F1 Help \xB3 Close this dialog box, without accepting the settings")
        .press(kb::Enter);
    EXPECT_EQ(exec(sample.dialog), cmCancel);
}

TEST_F(OkCancelDialogTest, AltF3CancelsAndCtrlF5MovesWithTheKeyboardHint) {
    TSampleDialog sample;
    h.press(kb::AltF3);
    EXPECT_EQ(exec(sample.dialog), cmCancel);

    // A new dialog is needed because exec destroyed the first one.
    TSampleDialog moved;
    // The desktop is 80 by 22, so integer division gives (17, 4), counted from the desktop's own
    // corner. After one step to the right the origin is (18, 4).
    const TPoint start = {(80 - 45) / 2, (22 - 13) / 2};
    // The first Enter only ends the keyboard move. The last one, after the mouse drag, reaches the
    // default button and closes the dialog with cmOK. The mouse uses screen rows: the desktop
    // starts at row 2, so start.y + 2 = 6 is the title row of the dialog.
    h.press(kb::CtrlF5)
        .press(kb::Right)
        .check([&] {
            EXPECT_EQ(moved.dialog->getHelpCtx(), hcResizing);
            EXPECT_EQ(moved.dialog->origin, (start + TPoint{1, 0}));
        })
        .expectRow(24, " F1 Help \xB3 \x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  "
                       "\x11\xC4\xD9 Done")
        .press(kb::Enter)
        // The move is over: a mouse drag now is a mouse one.
        .mouseDown(start.x + 11, start.y + 2)
        .mouseMove(start.x + 12, start.y + 2)
        .check([&] { EXPECT_EQ(moved.dialog->getHelpCtx(), hcDragging); })
        .mouseUp(start.x + 12, start.y + 2)
        .press(kb::Enter);
    EXPECT_EQ(exec(moved.dialog), cmOK);
}
