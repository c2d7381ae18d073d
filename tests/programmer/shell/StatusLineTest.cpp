// The hint status line: which keys show for each help context, and the hint after them.
#include "platform/views/TDeskTop.h"
#include "platform/views/TWindow.h"
#include "programmer/shell/data/HintTable.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <string>

namespace {

const std::string deskTopKeys =
    " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup  F10 Exit";

class StatusLineTest : public TShellFixture {};

} // namespace

TEST_F(StatusLineTest, TheKeysAndTheHintFollowTheFocusedViewsContext) {
    // The rows cover the edges of the table: context 0 shows all keys, a context without a hint
    // (4, 999, 1014, 3999) shows no divider either, and 4000 and 65535 share one hint. The escapes
    // are code page 437 glyphs, such as \xB3 for the divider.
    struct Case {
        ushort helpCtx;
        std::string row;
    } cases[] = {
        {0, deskTopKeys},
        {1, " F1 Help \xB3 Drag the title bar to move window"},
        {2,
         " F1 Help \xB3 \x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done"},
        {3, " F1 Help \xB3 Drag the window corner to resize window"},
        {4, " F1 Help"},
        {999, " F1 Help"},
        {1000, " F1 General Help  Esc Close Help \xB3 \x18\x19\x1B\x1A Move single  "
               "Page-Up/Page-Down Scroll"},
        {1001, " Esc Close Help \xB3 \x18\x19\x1B\x1A Move single  Page-Up/Page-Down Scroll"},
        {1007, " F1 Help \xB3 Load a pager personality archive from disk"},
        {1014, " F1 Help"},
        {2001, " F1 Help \xB3 Enter directory path and file-name or file-name mask (i.e. *.S19)"},
        {3005, " F1 Help \xB3 " + std::string(hintText(3005))},
        {3999, " F1 Help"},
        {4000, " F1 Help \xB3 Exit this Dialog Box"},
        {65535, " F1 Help \xB3 Exit this Dialog Box"},
    };
    makeApp();
    // A window whose one control takes each context in turn.
    auto* control = new TView(TRect(2, 2, 10, 3));
    // A plain TView is not selectable, and select() would then not give it the focus that the
    // status line takes its context from.
    control->options |= ofSelectable;
    // The window is built once the About box has closed. The desktop then owns the window and the
    // window owns the control, so the test deletes neither.
    closeAbout().act([&] {
        auto* w = new TWindow(TRect(10, 3, 50, 12), "Contexts", wnNoNumber);
        w->insert(control);
        TProgram::deskTop->insert(w);
        w->select();
        control->select();
    });
    for (const Case& c : cases) {
        // Both lambdas copy c because they run later, inside h.run, when the loop is over. Each
        // case queues its change directly before its check.
        h.act([&, c] { control->helpCtx = c.helpCtx; }).check([&, c] {
            SCOPED_TRACE(c.helpCtx);
            EXPECT_TRUE(h.rowIs(24, c.row));
        });
    }
    h.run(*app);
}

TEST_F(StatusLineTest, HelpIsShownDisabledWithoutAHelpFile) {
    dir.remove("Vorpager.hlp");
    makeApp();
    // Columns count from the leading blank of the row: 1 is the F of "F1", 4 the H of "Help" and
    // 13 the R of "Read".
    h.press({kb::Enter, kb::Enter}) // Help Disabled, About
        .expectAttr(1, 24, 0x78)    // "F1": disabled shortcut
        .expectAttr(4, 24, 0x78)
        .expectAttr(13, 24, 0x70); // F3 Read stays enabled
    h.run(*app);
}
