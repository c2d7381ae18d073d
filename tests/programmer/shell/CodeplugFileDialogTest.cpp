// The programmer's file dialog on its own: the help context of each part and the status hint
// it selects, the window keys it shares with the message boxes, and the framework's refusals
// shown in the programmer's error box.
#include "platform/views/Commands.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TFileInputLine.h"
#include "platform/views/TFileList.h"
#include "platform/views/TLabel.h"
#include "programmer/shell/app/TCodeplugFileDialog.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <string>

namespace {

// A std::string and not a char pointer, so that hintPrefix + nameHint joins the two texts; adding
// two pointers would not compile. The blank after \xB3 also ends the hex escape.
const std::string hintPrefix = " F1 Help \xB3 ";
const char* const nameHint = "Enter directory path and file-name or file-name mask (i.e. *.S19)";
const char* const listHint = "Type for incremental search: lower for files, upper for directories";
const char* const cancelHint = "Press to cancel file operation";
// The blank after \xD9 has to stay: a hex escape takes in every hex digit that follows, so without
// it the D of Done would be read as part of the escape.
const char* const dragHint =
    "\x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done";

// One row for each kind of dialog: the kind and title passed to the constructor, then the OK
// button's help context and the status line text expected while that button has the focus.
struct KindCase {
    ushort kind;
    const char* title;
    ushort okContext;
    const char* okHint;
};

// The contexts are written as plain numbers, so the test notices when a constant behind them is
// renumbered. Both tests that loop over the kinds take their rows from here.
const KindCase kindCases[] = {
    {TCodeplugFileDialog::fkLoad, "Load Codeplug", 2003,
     "Press to accept codeplug filename to load"},
    {TCodeplugFileDialog::fkSave, "Save Codeplug", 2004,
     "Press to accept codeplug filename to save"},
    {TCodeplugFileDialog::fkDelete, "Delete File", 2005,
     "Press to accept codeplug filename to delete"},
};

class CodeplugFileDialogTest : public TShellFixture {
protected:
    // The application has to exist before a test runs a dialog, because exec() needs
    // TProgram::deskTop.
    void SetUp() override { makeApp(); }

    // The button that sends `command`, or null.
    static TButton* button(TCodeplugFileDialog& d, ushort command) {
        TButton* found = nullptr;
        // The walk has no early end, so with two buttons for the same command the last one visited
        // would be returned. Views that are not buttons give a null cast and are passed over.
        d.forEachView([&](TView* v) {
            if (auto* b = dynamic_cast<TButton*>(v); b != nullptr && b->command == command) {
                found = b;
            }
        });
        return found;
    }
    // Plays the steps queued in the harness against the dialog and returns the command that closed
    // it. The dialog is destroyed here, so a caller must not touch d afterwards; steps may use it,
    // since they run while it is open. An empty result compares unequal to any command and fails
    // the caller's check.
    std::optional<ushort> exec(TCodeplugFileDialog* d) {
        std::optional<ushort> result = h.exec(*TProgram::deskTop, d);
        TView::destroy(d);
        return result;
    }
};

} // namespace

TEST_F(CodeplugFileDialogTest, EachPartCarriesItsHelpContextAndTheOkButtonNamesTheKind) {
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.title);
        // This dialog is inspected without being run, so exec() does not destroy it and the loop
        // body has to do so itself.
        auto* d = new TCodeplugFileDialog("*.CPG", c.title, c.kind);
        EXPECT_EQ(d->title, c.title);
        EXPECT_EQ(d->kind(), c.kind);
        EXPECT_EQ(d->helpCtx, hcFileDialog);
        EXPECT_EQ(d->fileName->helpCtx, hcFileName);
        EXPECT_EQ(d->fileList->helpCtx, hcFileList);
        TButton* ok = button(*d, cmFileOpen);
        TButton* cancel = button(*d, cmCancel);
        // Both pointers are dereferenced below, so a missing button must end the test here.
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ok->title, "~O~K");
        EXPECT_EQ(ok->helpCtx, c.okContext);
        EXPECT_EQ(cancel->helpCtx, hcFileCancel);
        EXPECT_EQ(d->dragMode, dmLimitAll);
        EXPECT_EQ(d->current, d->fileName); // the walk left the selection alone
        EXPECT_EQ(d->wildCard, "*.CPG");
        // The label is found by the view it links to and then judged by its text. The flag stays
        // false both when no label belongs to the name line and when that label reads differently.
        bool nameLabel = false;
        d->forEachView([&](TView* v) {
            if (auto* l = dynamic_cast<TLabel*>(v); l != nullptr && l->link == d->fileName) {
                nameLabel = l->text == "~N~ame";
            }
        });
        EXPECT_TRUE(nameLabel);
        TView::destroy(d);
    }
}

TEST_F(CodeplugFileDialogTest, TheStatusLineExplainsTheFocusedPartInTabOrder) {
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.title);
        auto* d = new TCodeplugFileDialog("*.CPG", c.title, c.kind);
        // These steps are only queued here and play once exec() opens the dialog. Four Tabs make a
        // full circle: name, list, OK, Cancel and name again. A part missing from the order, or an
        // extra one, would put the wrong hint on row 24.
        h.expectRow(24, hintPrefix + nameHint)
            .press(kb::Tab)
            .expectRow(24, hintPrefix + listHint)
            .press(kb::Tab)
            .expectRow(24, hintPrefix + c.okHint)
            .press(kb::Tab)
            .expectRow(24, hintPrefix + cancelHint)
            .press(kb::Tab)
            .expectRow(24, hintPrefix + nameHint)
            .press(kb::Esc);
        EXPECT_EQ(exec(d), cmCancel);
    }
}

TEST_F(CodeplugFileDialogTest, CtrlF5MovesItByKeyboardWithTheKeyboardHint) {
    auto* d = new TCodeplugFileDialog("*.CPG", "Load Codeplug", TCodeplugFileDialog::fkLoad);
    TPoint start{};
    // start is filled by the first step, when the dialog is already running, and read again by a
    // later one. It is captured by reference, so it has to live until exec() returns.
    h.check([&] { start = d->origin; })
        .press(kb::CtrlF5)
        .press({kb::Left, kb::Left, kb::Up})
        .check([&] {
            EXPECT_TRUE(d->getState(sfDragging));
            EXPECT_EQ(d->getHelpCtx(), hcResizing);
            // Two Lefts and one Up: x is 2 less and y is 1 less than at the start.
            EXPECT_EQ(d->origin, TPoint({start.x - 2, start.y - 1}));
        })
        .expectRow(24, hintPrefix + dragHint)
        .press(kb::Enter) // ends the move, not the dialog
        .check([&] {
            EXPECT_FALSE(d->getState(sfDragging));
            // The context comes from the focused name line again, as it did before the move.
            EXPECT_EQ(d->getHelpCtx(), hcFileName);
        })
        .expectRow(24, hintPrefix + nameHint)
        .press(kb::AltF3); // closes it as Cancel
    EXPECT_EQ(exec(d), cmCancel);
}

TEST_F(CodeplugFileDialogTest, DraggingTheTitleWithTheMouseShowsTheMouseHint) {
    auto* d = new TCodeplugFileDialog("*.CPG", "Load Codeplug", TCodeplugFileDialog::fkLoad);
    // Centred on the desktop: its title bar is screen row 3, from column 15.
    h.check([&] {
         // The origin counts from the desktop while the mouse steps use screen positions, so y 1
         // here is row 3 there. The mouse steps below rest on this position, which is why it is
         // checked first.
         EXPECT_EQ(d->origin, TPoint({15, 1}));
     })
        .mouseDown(45, 3)
        .mouseMove(47, 4)
        .check([&] { EXPECT_EQ(d->getHelpCtx(), hcDragging); })
        .expectRow(24, hintPrefix + "Drag the title bar to move window")
        .mouseUp(47, 4)
        .check([&] {
            // The mouse went from (45, 3) to (47, 4), so the dialog moves by 2 columns and 1 row,
            // from (15, 1) to (17, 2).
            EXPECT_EQ(d->origin, TPoint({17, 2}));
        })
        .expectRow(24, hintPrefix + nameHint)
        .press(kb::Esc);
    EXPECT_EQ(exec(d), cmCancel);
}

TEST_F(CodeplugFileDialogTest, ANameItRefusesIsExplainedInTheProgrammersErrorBox) {
    auto* d = new TCodeplugFileDialog("*.CPG", "Save Codeplug", TCodeplugFileDialog::fkSave);
    h.type("nodir/x")
        .press(kb::Enter)
        .check([&] {
            EXPECT_TRUE(h.shows(" Error "));
            EXPECT_TRUE(h.shows("No such directory."));
            EXPECT_TRUE(h.shows("Ok"));
        })
        .expectRow(24, hintPrefix + "Press Ok to exit this dialog box")
        .press(kb::Enter)
        .check([&] {
            // The second Enter went to the error box alone. The dialog below it is still running,
            // so the Esc that follows is needed to end exec().
            EXPECT_FALSE(h.shows("No such directory."));
            EXPECT_TRUE(h.shows("Save Codeplug")); // still open
        })
        .press(kb::Esc);
    EXPECT_EQ(exec(d), cmCancel);
}
