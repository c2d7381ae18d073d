// New Codeplug puts the default codeplug on the desktop in the four option windows; the
// option windows' own commands follow their windows.
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/shell/TShellFixture.h"

namespace {

// There is no SetUp() here: each test calls makeApp() itself before it queues its steps.
// topWindow() gives null when the desktop is empty or something other than an option window is on
// top.
class CodeplugOnDesktopTest : public TShellFixture {
protected:
    // The option window on top of the desktop, if any.
    TOptionDialog* topWindow() { return dynamic_cast<TOptionDialog*>(TProgram::deskTop->current); }
};

} // namespace

TEST_F(CodeplugOnDesktopTest, NewOpensFourWindowsWithTimeAndDateOnTop) {
    makeApp();
    closeAbout()
        .check([&] {
            EXPECT_FALSE(TView::commandEnabled(cmSaveCodeplug));
            EXPECT_FALSE(TView::commandEnabled(cmTerminalOptions));
        })
        .press(kb::AltF)
        .press('n')
        .check([&] {
            for (ushort c : {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential,
                             cmTerminalOptions}) {
                EXPECT_TRUE(TView::commandEnabled(c)) << c;
            }
            // An option window's command is disabled as long as its window is open. The terminal
            // command is enabled above because New does not open that window.
            for (ushort c :
                 {cmStandardOptions, cmTimeDateOptions, cmAlertOptions, cmAddressOptions}) {
                EXPECT_FALSE(TView::commandEnabled(c)) << c;
            }
            // The next line dereferences the result, so the step has to stop here when no option
            // window is on top.
            ASSERT_NE(topWindow(), nullptr);
            EXPECT_EQ(topWindow()->group(), gpTimeDate);
            for (ushort g : {gpStandard, gpTimeDate, gpAlert, gpAddress}) {
                EXPECT_NE(app->optionWindows().find(g), nullptr) << g;
            }
            EXPECT_EQ(app->optionWindows().find(gpTerminal), nullptr);
        })
        .check([&] {
            EXPECT_TRUE(h.shows(" Time and Date Options "));
            EXPECT_FALSE(h.shows("ZYRA(tm) Terminal Options"));
        })
        // Closing Alert gives its menu entry back.
        .act([&] { TView::destroy(app->optionWindows().find(gpAlert)); })
        .press(kb::AltF3) // closes Time and Date, the window on top
        .idle()
        .check([&] {
            EXPECT_TRUE(TView::commandEnabled(cmTimeDateOptions));
            EXPECT_EQ(app->optionWindows().find(gpTimeDate), nullptr);
        });
    // Everything above is queued; the steps play in order while the application runs here.
    h.run(*app);
}

TEST_F(CodeplugOnDesktopTest, NewWithoutTheDefaultCodeplugIsDisabledForGood) {
    makeApp();
    // The file is removed by a step of the script, after the application was made and the about
    // box closed, so it is New that finds it missing. Two boxes follow, and each needs its own
    // Enter.
    closeAbout()
        .act([&] { std::filesystem::remove(dir.path() / "Vorpager.ini"); })
        .press(kb::AltF)
        .press('n')
        .check([&] { EXPECT_TRUE(h.shows(" File could not be opened! ")); })
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(h.shows("*** New Codeplug Disabled ***")); })
        .press(kb::Enter)
        .check([&] {
            EXPECT_FALSE(TView::commandEnabled(cmNewCodeplug));
            // Enabling the command again by hand must have no effect, which tells a locked command
            // from one that is merely disabled.
            app->commands().enable(cmNewCodeplug);
            EXPECT_FALSE(TView::commandEnabled(cmNewCodeplug)); // locked
            // Address stands for the four windows: the failed New has opened none of them.
            EXPECT_EQ(app->optionWindows().find(gpAddress), nullptr);
        });
    h.run(*app);
}
