// The menu bar and the hot keys: the entries of each menu with their keys and hints, the
// entries disabled after start-up, and the command that each key and entry sends.
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TWindow.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/shell/TRecordingApp.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The bottom row as it looks while a menu or message box has control: the F1 entry, a bar and the
// hint.
std::string hintRow(const char* hint) {
    return std::string(" F1 Help \xB3 ") + hint;
}

class ProgrammerMenuTest : public TShellFixture {
protected:
    TRecordingApp& recorder() { return static_cast<TRecordingApp&>(*app); }
    void SetUp() override { makeAppOf<TRecordingApp>(); }
    // The groups of the option windows on the desktop, front to back.
    std::vector<uint16_t> openWindows() {
        std::vector<uint16_t> groups;
        TProgram::deskTop->forEachView([&](TView* v) {
            if (auto* w = dynamic_cast<TOptionDialog*>(v)) {
                groups.push_back(w->group());
            }
        });
        return groups;
    }
};

} // namespace

TEST_F(ProgrammerMenuTest, F5OpensTheMenuBarAndTheHintFollowsTheHighlight) {
    // In menu order from top to bottom, without the separators. The loop below relies on this
    // order.
    const char* fileHints[] = {
        "Create a default pager personality",
        "Load a pager personality archive from disk",
        "Save or archive the current pager personality to disk",
        "Output the pager personality report to the printer",
        "Programmer configuration functions",
        "Delete a pager personality archive from the disk",
        "Lock the programmer desktop",
        "Programmer version and copyright information",
        "Exit the programmer",
    };
    // F5 highlights File on the bar without opening it, so the first hint is that of the menu
    // itself; Down then opens it on its first entry.
    closeAbout()
        .press(kb::F5)
        .expectAttr(3, 1, 0x20) // File highlighted
        .expectRow(24, hintRow("File retrieval, archival and configuration setup "))
        .press(kb::Down);
    // Down walks every entry, disabled ones included, and skips the separators.
    for (const char* hint : fileHints) {
        // Checks the current entry first and moves on afterwards, so the last Down leaves Exit and
        // wraps to the top. The next check expects the first hint again.
        h.expectRow(24, hintRow(hint)).press(kb::Down);
    }
    h.expectRow(24, hintRow(fileHints[0]))
        .press(kb::Right)
        .expectRow(24, hintRow("Open all option windows on the desktop (excluding Terminal)"))
        .press(kb::Down) // over the separator, onto a disabled entry
        .expectRow(24, hintRow("Modify the pager's frequency and protocol information"))
        .press(kb::Right)
        .expectRow(24, hintRow("Read a pager via the hard-contact interface"))
        .press(kb::Right)
        .expectRow(24, hintRow("Change the position and/or size of the active window (KEYBOARD "
                               "Only)"))
        .press({kb::Esc, kb::Esc})
        .expectRow(24, " F1 Help  F3 Read  F4 Program  F5 Menu  F7 Save  F8 Load  F9 Setup"
                       "  F10 Exit");
    h.run(*app);
    // Moving the highlight, even onto enabled entries, must not send a command.
    EXPECT_TRUE(recorder().calls.empty());
}

TEST_F(ProgrammerMenuTest, EachMenuShowsItsEntriesAndKeys) {
    // Positions are column, then row. The row numbers left out, 9 and 13 in File, 4 and 9 in
    // Options, belong to separators. Each menu is closed with Esc before the next Alt key, and
    // Configuration needs two, one for the submenu and one for File.
    closeAbout()
        .press(kb::AltF)
        .expectText(1, 3, "\xB3 New Codeplug                     \xB3")
        .expectText(1, 4, "\xB3 Load Codeplug Archive         F8 \xB3")
        .expectText(1, 5, "\xB3 Save Codeplug Archive         F7 \xB3")
        .expectText(1, 6, "\xB3 Print Codeplug          Shift-F5 \xB3")
        .expectText(1, 7, "\xC3" + std::string(34, '\xC4') + "\xB4")
        .expectText(1, 8, "\xB3 Configuration                  \x10 \xB3")
        .expectText(1, 10, "\xB3 Delete Codeplug Archive  Ctrl-F8 \xB3")
        .expectText(1, 11, "\xB3 Lock Programmer        Shift-F10 \xB3")
        .expectText(1, 12, "\xB3 About                            \xB3")
        .expectText(1, 14, "\xB3 Exit                         F10 \xB3")
        .press('c') // the Configuration submenu, its first entry highlighted
        .expectText(3, 10, "\xB3 Setup General      F9 \xB3")
        .expectText(3, 11, "\xB3 Setup Color  Shift-F9 \xB3")
        .expectRow(24, hintRow("Setup up the programmer configuration"))
        .press(kb::Down)
        .expectRow(24, hintRow("Setup up the programmer color configuration"))
        .press({kb::Esc, kb::Esc})
        .press(kb::AltO)
        .expectText(7, 3, "\xB3 All               \xB3")
        .expectText(7, 5, "\xB3 ZYRA(tm) Address  \xB3")
        .expectText(7, 6, "\xB3 Alert             \xB3")
        .expectText(7, 7, "\xB3 Standard          \xB3")
        .expectText(7, 8, "\xB3 Time and Date     \xB3")
        .expectText(7, 10, "\xB3 ZYRA(tm) Terminal \xB3")
        .press(kb::Esc)
        .press(kb::AltR)
        .expectText(16, 3, "\xB3 Read Pager                      F3 \xB3")
        .expectText(16, 4, "\xB3 Program Pager Single            F4 \xB3")
        .expectText(16, 5, "\xB3 Program Pager Sequential  Shift-F4 \xB3")
        .press(kb::Esc)
        .press(kb::AltW)
        .expectText(30, 3, "\xB3 Move/Resize  Ctrl-F5 \xB3")
        .expectText(30, 4, "\xB3 Next              F6 \xB3")
        .expectText(30, 5, "\xB3 Previous    Shift-F6 \xB3")
        .expectText(30, 6, "\xB3 Close         Alt-F3 \xB3")
        .press(kb::Esc);
    h.run(*app);
}

TEST_F(ProgrammerMenuTest, AfterStartUpNoCodeplugIsOnTheDesktop) {
    // Whatever works on a loaded codeplug starts disabled, while creating, loading, deleting and
    // reading from a pager are open. The lock is off too, because this test stores no password.
    struct Entry {
        ushort command;
        bool enabled;
    } entries[] = {
        {cmNewCodeplug, true},
        {cmLoadCodeplug, true},
        {cmSaveCodeplug, false},
        {cmPrintCodeplug, false},
        {cmSetupGeneral, true},
        {cmSetupColor, true},
        {cmDeleteCodeplug, true},
        {cmLockProgrammer, false},
        {cmAbout, true},
        {cmExitProgrammer, true},
        {cmAllOptions, true},
        {cmStandardOptions, false},
        {cmTimeDateOptions, false},
        {cmAlertOptions, false},
        {cmAddressOptions, false},
        {cmTerminalOptions, false},
        {cmReadPager, true},
        {cmProgramSingle, false},
        {cmProgramSequential, false},
        {cmHelp, true},
    };
    // The state is checked three ways: by the command set, by the colours of the menus, and by
    // keys that must have no effect. In expectAttrs the third number is the length of the entry's
    // text, such as 21 for "Save Codeplug Archive" or 14 for "Print Codeplug", starting at its
    // first letter.
    closeAbout()
        .check([&] {
            for (const Entry& e : entries) {
                // The command number is added to the failure message, since the loop gives no
                // other sign of which entry was wrong.
                EXPECT_EQ(TView::commandEnabled(e.command), e.enabled) << e.command;
            }
        })
        // Drawn disabled: Save and Print in File, every window in Options, both programs.
        .press(kb::AltF)
        .expectAttrs(3, 5, 21, 0x78)
        .expectAttrs(3, 6, 14, 0x78)
        .expectAttr(3, 4, 0x74) // Load: its letter in the shortcut colour
        .press(kb::Right)
        .expectAttr(9, 3, 0x20) // All, highlighted
        .expectAttrs(9, 5, 16, 0x78)
        .expectAttrs(9, 10, 17, 0x78)
        .press(kb::Right)
        .expectAttrs(18, 4, 20, 0x78)
        .expectAttrs(18, 5, 24, 0x78)
        .press(kb::Esc)
        // Their keys and letters do nothing.
        .press({kb::F7, kb::ShiftF5, kb::F4, kb::ShiftF4, kb::ShiftF10})
        .press(kb::AltO)
        .press({'s', 'd', 'l', 'a', 't'})
        .press(kb::Esc)
        .check([&] { EXPECT_TRUE(recorder().calls.empty()); });
    h.run(*app);
}

TEST_F(ProgrammerMenuTest, HotKeysAndEntriesReachTheirHandlers) {
    closeAbout()
        .act([&] {
            // These five are disabled after start-up and their keys would do nothing. They can be
            // enabled without a codeplug because the recorder notes the calls and the test looks
            // at nothing else.
            for (ushort c : {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential,
                             cmLockProgrammer}) {
                app->commands().enable(c);
            }
        })
        .idle() // the menus take up the new command states when the loop idles
        .press({kb::F8, kb::F7, kb::ShiftF5, kb::F9, kb::ShiftF9, kb::CtrlF8, kb::ShiftF10, kb::F3,
                kb::F4, kb::ShiftF4})
        .check([&] {
            // One word per key, in the order pressed: F8 gives "load", F7 "save", and so on to
            // Shift-F4 with "program sequential". A key that reached two handlers, or none, would
            // shift the list.
            EXPECT_EQ(recorder().calls,
                      (Calls{"load", "save", "print", "setup general", "setup color", "delete",
                             "lock", "read", "program", "program sequential"}));
            // Emptied so that the menu entries chosen next are compared on their own.
            recorder().calls.clear();
        })
        .press(kb::AltF)
        .press('n')
        .press(kb::AltF)
        .press({'c', kb::Down, kb::Enter})
        .press(kb::AltR)
        .press('s')
        .check([&] {
            // The same handlers, now through the menus. 'c' opens Configuration on Setup General,
            // and one Down moves to Setup Color before Enter.
            EXPECT_EQ(recorder().calls, (Calls{"new", "setup color", "program sequential"}));
        });
    h.run(*app);
}

// The Options menu reaches the option windows themselves: the entries open real windows.
TEST_F(ProgrammerMenuTest, OptionEntriesOpenTheirGroupAndAllOpensTheEnabledOnes) {
    using Groups = std::vector<uint16_t>;
    closeAbout()
        .press(kb::AltO)
        .press(kb::Enter) // All: every window command is disabled, so nothing opens
        .check([&] { EXPECT_TRUE(openWindows().empty()); })
        .act([&] {
            for (ushort c = cmStandardOptions; c <= cmTerminalOptions; ++c) {
                app->commands().enable(c);
            }
            app->commands().disable(cmAlertOptions); // as if its window were open
        })
        .idle()
        .press(kb::AltO)
        .press(kb::Enter)
        .check([&] {
            // Opened Address, Standard, Time and Date: the last on top.
            EXPECT_EQ(openWindows(), (Groups{gpTimeDate, gpStandard, gpAddress}));
            for (ushort c : {cmAddressOptions, cmStandardOptions, cmTimeDateOptions}) {
                EXPECT_FALSE(app->commandEnabled(c)) << c;
            }
            EXPECT_TRUE(app->commandEnabled(cmTerminalOptions));
        })
        .act([&] { app->optionWindows().closeAll(); }) // every command enabled again
        .idle()
        .press(kb::AltO)
        .press('s')
        .press(kb::AltO)
        .press('d')
        .press(kb::AltO)
        .press('a')
        .press(kb::AltO)
        .press('t')
        .check([&] {
            EXPECT_EQ(openWindows(), (Groups{gpTerminal, gpAddress, gpTimeDate, gpStandard}));
            EXPECT_TRUE(recorder().calls.empty());
        })
        .press(kb::AltO)
        .press('s') // open already: its entry is disabled and the menu stays
        .press(kb::Esc)
        .check([&] {
            EXPECT_EQ(openWindows(), (Groups{gpTerminal, gpAddress, gpTimeDate, gpStandard}));
        });
    h.run(*app);
}

TEST_F(ProgrammerMenuTest, ExitAsksFirstAndNoKeepsTheProgramRunning) {
    // Asks three times: 'n' and Esc both keep the program going, and Enter accepts the highlighted
    // Yes. The second question comes through the File menu, so the key and the entry are both
    // covered.
    closeAbout()
        .press(kb::F10)
        .expectText(25, 10, "Are you sure you wish to Quit?")
        .expectRow(24, hintRow("Press to acknowledge and accept conditions of message"))
        .press('n')
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); })
        .press(kb::AltF)
        .press('x')
        .expectText(25, 10, "Are you sure you wish to Quit?")
        .press(kb::Esc)
        .press(kb::F10)
        .press(kb::Enter);
    h.run(*app);
    EXPECT_FALSE(h.scriptRanOut()); // Yes ended the event loop itself
}

TEST_F(ProgrammerMenuTest, AboutShowsTheAboutBox) {
    closeAbout()
        .press(kb::AltF)
        .press('a')
        .check([&] {
            // A failed ASSERT leaves only this lambda, not the test; here it keeps the next line
            // from using a null pointer, and the rest of the script still runs.
            ASSERT_NE(TView::TheTopView, nullptr);
            // 71 - 9 is 62 columns and 18 - 3 is 15 rows, the size on which the row and column
            // limits in ProgramTextsTest are based. The left edge, 9, centres the box on 80
            // columns.
            EXPECT_EQ(TView::TheTopView->getBounds(), TRect(9, 3, 71, 18));
        })
        .expectGolden("about")
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); });
    h.run(*app);
}

TEST_F(ProgrammerMenuTest, MoveResizeTellsTheWindowsBeforeTheKeyboardMove) {
    // A window that notes the broadcast the application sends before the move.
    class TNotedWindow : public TWindow {
    public:
        TNotedWindow() : TWindow(TRect(5, 3, 40, 12), "Noted", wnNoNumber) {}
        void handleEvent(TEvent& e) override {
            // Only counts the broadcast; the event still goes on to TWindow, so the window behaves
            // like an ordinary one.
            if (e.what == evBroadcast && e.message.command == cmResizeWindow) {
                ++resizeNotes;
            }
            TWindow::handleEvent(e);
        }
        int resizeNotes = 0;
    };
    // Set by the act step while the script runs and read by the later checks, so the lambdas must
    // capture it by reference.
    TNotedWindow* window = nullptr;
    closeAbout()
        .act([&] {
            window = new TNotedWindow;
            TProgram::deskTop->insert(window);
            window->select();
        })
        .idle()
        .press(kb::CtrlF5)
        .check([&] {
            // One note by the time the window is being dragged: the broadcast has gone out, and
            // the move is still waiting for keys.
            EXPECT_EQ(window->resizeNotes, 1);
            EXPECT_TRUE(window->getState(sfDragging));
        })
        .press({kb::Right, kb::Enter})
        .check([&] {
            // From (5, 3), Right moves the window one column and Enter ends the move there.
            EXPECT_EQ(window->origin, (TPoint{6, 3}));
        });
    h.run(*app);
}
