// Modal loops: execView and endModal, the dialog keys, nested loops driven by one script, and
// the harness's handling of a script that ends while loops still run.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TStatusItem.h"
#include "platform/views/TStatusLine.h"
#include "tests/support/TEventRecorder.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the dialog most tests here run. It belongs to no group yet, and execView takes it out
// again without deleting it, so the caller has to destroy it. Ok is the default button, so Enter
// chooses it; no button carries cmCancel, which comes from Esc alone.
TDialog* okCancelDialog() {
    auto* d = new TDialog(TRect(0, 0, 40, 10), "Question");
    d->options |= ofCentered;
    d->insert(new TButton(TRect(5, 6, 15, 8), "~Y~es", cmYes, bfNormal));
    d->insert(new TButton(TRect(16, 6, 26, 8), "~N~o", cmNo, bfNormal));
    d->insert(new TButton(TRect(27, 6, 37, 8), "O~k~", cmOK, bfDefault));
    return d;
}

class Modal : public ::testing::Test {
protected:
    TScreenHarness h;
    TApplication app{h.context()};
};

} // namespace

TEST_F(Modal, DialogKeysEndTheDialogWithTheirCommand) {
    struct Case {
        std::uint16_t key;
        ushort result;
    } cases[] = {
        {kb::Esc, cmCancel}, {kb::Enter, cmOK}, {kb::AltY, cmYes}, {'n', cmNo}, {kb::AltK, cmOK}};
    // Each key gets a harness and an application of its own, so no script step or focus change
    // carries over to the next case. The dialog is destroyed at the end of the pass, while its
    // application still exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TScreenHarness run;
        TApplication a(run.context());
        TDialog* d = okCancelDialog();
        run.press(c.key);
        EXPECT_EQ(run.exec(*TProgram::deskTop, d), c.result);
        TView::destroy(d);
    }
}

TEST_F(Modal, ExecViewInsertsCentresAndRemovesTheDialogAndRestoresCommands) {
    TDialog* d = okCancelDialog();
    // The command has to be off before the loop starts: the check switches it on inside the loop,
    // and only a restored command set makes it read as disabled at the end.
    TView::disableCommand(200);
    h.check([&] {
         EXPECT_EQ(d->owner, TProgram::deskTop);
         // ofCentered replaces the origin given to the constructor: a 40 column dialog on an 80
         // column desktop starts at (80 - 40) / 2 = 20.
         EXPECT_EQ(d->origin.x, 20);
         EXPECT_TRUE(d->getState(sfModal));
         EXPECT_EQ(TView::TheTopView, d);
         // A dialog may change commands while it runs; they are restored afterwards.
         TView::enableCommand(200);
     }).press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    // Leaving the loop undoes the insertion but keeps the object alive, which is why its owner and
    // state can still be read here and why the test deletes it itself.
    EXPECT_EQ(d->owner, nullptr);
    EXPECT_FALSE(d->getState(sfModal));
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_FALSE(TView::commandEnabled(200));
    EXPECT_EQ(TProgram::deskTop->current, nullptr);
    delete d;
}

TEST_F(Modal, NestedLoopsAreDrivenByOneScript) {
    TDialog* outer = okCancelDialog();
    int innerResult = -1;
    // The outer dialog's Yes opens a second dialog from inside its own loop.
    class TOpener : public TButton {
    public:
        TOpener(int* r) : TButton(TRect(1, 1, 12, 3), "~O~pen", 300, bfNormal), result(r) {}
        // Runs a whole second modal loop before returning, so the outer loop stays suspended
        // inside this call. The result is stored only once the inner dialog has ended, and the
        // inner dialog is destroyed here because execView does not do it.
        void press() override {
            TDialog* inner = okCancelDialog();
            // Both dialogs come from okCancelDialog, so the title is what lets the check tell the
            // inner one from the outer one.
            inner->title = "Inner";
            *result = TProgram::deskTop->execView(inner);
            destroy(inner);
        }
        // Points at a local of the test and is not owned; that variable has to outlive the button,
        // which dies with the outer dialog.
        int* result;
    };
    outer->insert(new TOpener(&innerResult));
    h.press(kb::AltO)
        .check([&] {
            // One script feeds both loops: Alt-O is taken by the outer dialog, Alt-N by the inner
            // one, and Esc by the outer one again. The depth therefore goes from 2 back to 1
            // between the two checks.
            EXPECT_EQ(TGroup::execViewDepth(), 2);
            EXPECT_EQ(static_cast<TDialog*>(TView::TheTopView)->title, "Inner");
        })
        .expectText(20, 7, "\xC9\xCD[\xFE]")
        .press(kb::AltN)
        .check([&] {
            EXPECT_EQ(innerResult, cmNo);
            EXPECT_EQ(TGroup::execViewDepth(), 1);
        })
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, outer), cmCancel);
    TView::destroy(outer);
}

TEST_F(Modal, KeysTheModalDialogIgnoresNeverReachTheMenuBar) {
    // The static pointer is replaced right after the delete, and the new bar must also be inserted
    // into the application, since assigning the pointer alone does not make it a subview.
    delete TProgram::menuBar;
    TProgram::menuBar =
        new TMenuBar(TRect(0, 0, 80, 1), *new TSubMenu("~F~ile", kb::AltF) +
                                             *new TMenuItem("~Q~uit", cmQuit, kb::AltQ));
    app.insert(TProgram::menuBar);
    TDialog* d = okCancelDialog();
    h.press(kb::AltF)
        .press(kb::AltQ)
        .check([&] {
            // An opened menu box would have become TheTopView, and a quit would have ended the
            // loop before Esc. The unchanged depth and top view show that neither key got through.
            EXPECT_EQ(TGroup::execViewDepth(), 1);
            EXPECT_EQ(TView::TheTopView, d);
        })
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);
}

TEST_F(Modal, StatusLineKeysStillWorkInsideAModalDialog) {
    // The default status line turns Alt-X into cmQuit; a dialog does not end on cmQuit, so
    // the command reaches the dialog and goes no further.
    TDialog* d = okCancelDialog();
    // Sits inside the dialog, so it sees what the dialog hands to its subviews. Esc has to follow
    // Alt-X in the script because the quit command leaves the loop running.
    auto* recorder = new TEventRecorder;
    d->insert(recorder);
    h.press(kb::AltX).press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    EXPECT_EQ(recorder->count(cmQuit), 1);
    TView::destroy(d);
}

TEST_F(Modal, ValidCanRefuseToEndTheLoop) {
    class TStubborn : public TDialog {
    public:
        TStubborn() : TDialog(TRect(0, 0, 30, 8), "Stubborn") {}
        // The short circuit counts cmOK requests only; other commands are accepted without
        // touching the counter. The first Enter makes asked 1, and 1 > 1 refuses; the second makes
        // it 2 and is accepted. A final count of 2 also proves that valid() is asked just once for
        // each attempt.
        bool valid(ushort command) override { return command != cmOK || ++asked > 1; }
        int asked = 0;
    };
    auto* d = new TStubborn;
    d->insert(new TButton(TRect(2, 4, 12, 6), "O~k~", cmOK, bfDefault));
    h.press(kb::Enter).check([&] { EXPECT_EQ(d->asked, 1); }).press(kb::Enter);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmOK);
    EXPECT_EQ(d->asked, 2);
    TView::destroy(d);
}

TEST_F(Modal, AGroupIsValidOnlyWhenEverySubviewIs) {
    class TRefuses : public TView {
    public:
        TRefuses() : TView(TRect(1, 1, 2, 2)) {}
        // Objects to cmOK alone until allow is set, so the cancel and close checks below pass
        // whatever its state.
        bool valid(ushort command) override { return command != cmOK || allow; }
        bool allow = false;
    };
    TDialog* d = okCancelDialog();
    auto* refuses = new TRefuses;
    d->insert(refuses);
    // Asked directly, before any loop runs, to show that one refusing subview is enough to make
    // the whole dialog refuse.
    EXPECT_FALSE(d->valid(cmOK));
    EXPECT_TRUE(d->valid(cmCancel)); // a dialog can always be cancelled
    EXPECT_TRUE(d->valid(cmClose));
    h.press(kb::Enter)
        .check([&] { EXPECT_EQ(TView::TheTopView, d); }) // Ok refused: still open
        .act([&] { refuses->allow = true; })
        .press(kb::Enter);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmOK);
    TView::destroy(d);
}

TEST_F(Modal, ProgramRunEndsOnQuitAndLeftoverStepsAreReported) {
    h.press(kb::AltX);
    h.run(app);
    EXPECT_FALSE(h.scriptRanOut());

    TScreenHarness h2;
    TApplication app2(h2.context());
    // Alt-X ends the program loop while F1 is still waiting, and that unused step is the failure
    // expected below.
    h2.press(kb::AltX).press(kb::F1);
    EXPECT_NONFATAL_FAILURE(h2.run(app2), "script step(s) were never reached");
}

// A dialog that opens itself again whenever it is cancelled never ends by itself: when the
// script is used up, the harness ends the loops instead of hanging.
TEST_F(Modal, ARunawayModalLoopEndsWhenTheScriptRunsOut) {
    class TReopener : public TButton {
    public:
        TReopener() : TButton(TRect(1, 1, 12, 3), "~G~o", 301, bfNormal) {}
        void press() override {
            // A cancelled dialog is replaced at once by a new one, so three Escs close three
            // dialogs and leave a fourth open when the script is used up. Only a result other than
            // cmCancel leaves this loop.
            for (;;) {
                TDialog* d = okCancelDialog();
                ushort r = TProgram::deskTop->execView(d);
                destroy(d);
                if (r != cmCancel) {
                    break;
                }
            }
        }
    };
    TDialog* outer = okCancelDialog();
    outer->insert(new TReopener);
    h.press(kb::AltG).press(kb::Esc).press(kb::Esc).press(kb::Esc);
    EXPECT_NONFATAL_FAILURE(h.exec(*TProgram::deskTop, outer), "still running");
    EXPECT_TRUE(h.scriptRanOut());
    // The dialog given to exec is not counted: here the one open inner dialog gives 1, while an
    // outer dialog alone, as in the next test, gives 0.
    EXPECT_EQ(h.modalsOpenAtEnd(), 1);
    EXPECT_EQ(TGroup::execViewDepth(), 0);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(Modal, AnExpectedOpenModalAtTheEndIsNoFailure) {
    TDialog* outer = okCancelDialog();
    // Must be set before exec, which otherwise reports a loop still running at the end of the
    // script as a failure. Tab only moves the focus, so the dialog never ends and exec has no
    // result to return.
    h.allowOpenModalsAtEnd();
    h.press(kb::Tab);
    EXPECT_FALSE(h.exec(*TProgram::deskTop, outer).has_value());
    EXPECT_EQ(h.modalsOpenAtEnd(), 0);
}

TEST_F(Modal, ChecksRunWithTheScreenAlreadyFlushed) {
    TDialog* d = okCancelDialog();
    // The title with its blanks is 10 wide and centred in 40 columns, so it starts at 20 + 15 =
    // 35. The first check comes before any key, so the dialog must be drawn without waiting for
    // input.
    h.expectText(35, 7, " Question ").press(kb::Tab).expectText(35, 7, " Question ").press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

TEST_F(Modal, AFailingCheckNamesTheScriptLine) {
    TDialog* d = okCancelDialog();
    // The + 1 ties this to the statement directly below: nothing, not even a comment, may be put
    // between the two lines, and renaming the file means changing the string too.
    const std::string where = "ModalTest.cpp:" + std::to_string(__LINE__ + 1);
    h.expectText(0, 0, "nothing like this").press(kb::Esc);
    EXPECT_NONFATAL_FAILURE(h.exec(*TProgram::deskTop, d), where);
    TView::destroy(d);
}
