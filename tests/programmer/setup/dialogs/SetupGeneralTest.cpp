// Setup General from F9 in the programmer on the headless terminal: its layout, focus, Tab
// order, shortcut letters and hints, its record, Ok and Cancel, and the password rules.
#include "programmer/setup/dialogs/SetupGeneral.h"
#include "platform/pc/TPseudoTerminal.h"
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/controls/TFieldCheckBoxes.h"
#include "programmer/controls/TFieldRadioButtons.h"
#include "programmer/setup/config/TPasswordHash.h"
#include "programmer/setup/dialogs/TSetupGeneralDialog.h"
#include "programmer/setup/dialogs/TSetupPasswordLine.h"
#include "programmer/shell/data/Commands.h"
#include "tests/platform/pc/TFakeSerialTree.h"
#include "tests/programmer/setup/dialogs/SetupFixture.h"
#include "tests/support/TTempDir.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The dialog, 45 by 13, centred in the desktop (rows 2 to 23): screen (17, 6) to (62, 19).
constexpr int left = 17;
constexpr int top = 6;
const std::string hintPrefix = " F1 Help \xB3 ";

// The modal dialog on top, while the script runs inside it.
TSetupGeneralDialog* shownDialog() {
    return dynamic_cast<TSetupGeneralDialog*>(TView::TheTopView);
}

// The password line's cells, without the line's arrows.
std::string passwordCells(const TScreenHarness& h) {
    return h.terminal().text(left + 29, top + 3, 11);
}

class SetupGeneralTest : public SetupFixture {
protected:
    void TearDown() override {
        for (const char* name :
             {"VORPAGER_COM1", "VORPAGER_COM2", "VORPAGER_COM3", "VORPAGER_COM4"}) {
            ::unsetenv(name);
        }
    }
};

} // namespace

TEST_F(SetupGeneralTest, OpensWithItsControlsAndTheFocusOnHardContact) {
    makeApp();
    closeAbout()
        .press(kb::F9)
        .expectGolden("setup-general")
        .check([&] {
            TSetupGeneralDialog* d = shownDialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->getBounds(), TRect(left, top - 2, left + 45, top + 11)); // in the desktop
            EXPECT_EQ(d->current, d->portButtons());
            EXPECT_EQ(d->portButtons()->getBounds(), TRect(3, 3, 20, 7));
            EXPECT_EQ(d->printerButtons()->getBounds(), TRect(3, 9, 20, 11));
            EXPECT_EQ(d->passwordLine()->getBounds(), TRect(28, 3, 41, 4));
            EXPECT_EQ(d->soundBox()->getBounds(), TRect(28, 6, 42, 7));
            EXPECT_EQ(d->passwordLine()->maxLen, 10);
            EXPECT_EQ(d->dataSize(), sizeof(TProgrammerSettings));
        })
        .expectText(left + 15, top, " Setup General ")
        .expectText(left + 4, top + 2, "Hard Contact")
        .expectText(left + 4, top + 8, "Printer Port")
        .expectText(left + 28, top + 2, "Password")
        .expectText(left + 28, top + 5, "Sound")
        .expectText(left + 4, top + 3, "(\x07) COM1")
        .expectText(left + 4, top + 4, "( ) COM2")
        .expectText(left + 4, top + 9, "(\x07) LPT1")
        .expectText(left + 29, top + 6, "[X] Enabled")
        .expectRow(24, hintPrefix + "Activate RS232 communications port 1 for pager interface "
                                    "(/dev/ttyS0)")
        .press(kb::Esc);
    h.run(*app);
}

// A port on a USB adapter is named by the adapter's stable name where the row has room (in
// full, or without /dev/serial), and by its device's name where it has not.
TEST_F(SetupGeneralTest, APortOnAnAdapterIsNamedByItsStableName) {
    const TTempDir temp("vp-setup-ports");
    ASSERT_FALSE(temp.path().empty());
    pc::TPseudoTerminal pty;
    ASSERT_TRUE(pty.open());
    TFakeSerialTree tree(temp.path() / "machine");
    const std::string byId = tree.plugIn({}, pty.slavePath()).string();
    ::setenv("VORPAGER_COM2", tree.node("ttyUSB0").c_str(), 1);
    makeApp();
    const std::string port =
        hintPrefix + "Activate RS232 communications port 2 for pager interface";
    // The row leaves the hint its width less 70 columns for the name.
    closeAbout()
        .press(kb::F9)
        .press(kb::Down)
        .expectRow(24, port + " (ttyUSB0)")
        .resize(120, 25)
        .expectRow(24, port + " (by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0)")
        .resize(70 + static_cast<int>(byId.size()), 25)
        .expectRow(24, port + " (" + byId + ")")
        .resize(80, 25)
        .press(kb::Esc);
    h.run(*app);
}

TEST_F(SetupGeneralTest, TabWalksTheControlsAndEveryItemHasItsHint) {
    ::setenv("VORPAGER_COM2", "/dev/ttyUSB0", 1);
    ::setenv("VORPAGER_COM3", "/tmp/p\x1b", 1); // shown, but not as a control byte
    ::setenv("VORPAGER_COM4", "/home/tech/bench/nests/left/COM4", 1);
    makeApp();
    const std::string port = "Activate RS232 communications port ";
    closeAbout()
        .press(kb::F9)
        .expectRow(24, hintPrefix + port + "1 for pager interface (/dev/ttyS0)")
        .press(kb::Down)
        // Too long for 80 columns: a device in /dev is named without its folder.
        .expectRow(24, hintPrefix + port + "2 for pager interface (ttyUSB0)")
        .resize(100, 25) // room for the whole path
        .expectRow(24, hintPrefix + port + "2 for pager interface (/dev/ttyUSB0)")
        .resize(80, 25)
        .press(kb::Down)
        .expectRow(24, hintPrefix + port + "3 for pager interface (/tmp/p?)")
        .press(kb::Down)
        // Any other path too long for the row keeps its end, which names the device.
        .expectRow(24, hintPrefix + port + "4 for pager interface (...ft/COM4)")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Activate Printer port 1 for pager personality report output")
        .press(kb::Down)
        .expectRow(24, hintPrefix + "Activate Printer port 2 for pager personality report output")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Enter password protection for the programmer (up to 10 "
                                    "chars)")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Enable sound within the programmer")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Close and accept the settings in this dialog box")
        .press(kb::Tab)
        .expectRow(24, hintPrefix + "Close this dialog box, without accepting the settings")
        .press(kb::Tab)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->portButtons()); })
        .press(kb::ShiftTab)
        .check([&] { EXPECT_EQ(shownDialog()->current->helpCtx, hcOptionCancel); })
        // The shortcut letters of the labels.
        .press(kb::AltP)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->passwordLine()); })
        .press(kb::AltR)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->printerButtons()); })
        .press(kb::AltS)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->soundBox()); })
        .press(kb::AltH)
        .check([&] { EXPECT_EQ(shownDialog()->current, shownDialog()->portButtons()); })
        .press(kb::Esc);
    h.run(*app);
}

TEST_F(SetupGeneralTest, OkWritesEverySettingAtOnceAndCancelWritesNothing) {
    makeApp();
    closeAbout()
        .check([&] { EXPECT_FALSE(TView::commandEnabled(cmLockProgrammer)); })
        .press(kb::F9)
        .press(kb::Down) // COM2
        .press(kb::AltR)
        .press(kb::Down) // LPT2
        .press(kb::AltP)
        .type("tech 1")
        .press(kb::AltS)
        .press(' ') // sound off
        .check([&] {
            TProgrammerSettings record{};
            shownDialog()->getData(&record);
            EXPECT_EQ(record.port, 1);
            EXPECT_EQ(record.printer, 1);
            EXPECT_EQ(record.passwordText(), "TECH 1");
            EXPECT_EQ(record.sound, 0);
        })
        .press(kb::Enter) // Ok, the default button
        .idle()
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_EQ(configLine(1), "1");
            EXPECT_EQ(configLine(2), "1");
            EXPECT_EQ(configLine(3), "0");
            EXPECT_TRUE(TPasswordHash::isUsable(configLine(5))) << configLine(5);
            EXPECT_TRUE(TPasswordHash::matches("TECH 1", configLine(5)));
            EXPECT_EQ(config().find("TECH"), std::string::npos);
            EXPECT_EQ(TGlobals::config()->port(), 1);
            EXPECT_EQ(TGlobals::config()->printer(), 1);
            EXPECT_EQ(TGlobals::config()->sound(), 0);
            EXPECT_TRUE(TView::commandEnabled(cmLockProgrammer));
        });
    // Cancel after changing everything: the same file, not even written again.
    std::optional<Stamp> before;
    std::string bytes;
    h.act([&] {
         before = stamp();
         bytes = config();
     })
        .press(kb::F9)
        .check([&] {
            // The password typed a moment ago is shown, one star per character.
            EXPECT_EQ(passwordCells(h), "******     ");
        })
        .press(kb::Up)
        .press(kb::AltP)
        .press(kb::Back)
        .press(kb::Esc)
        .check([&] {
            EXPECT_EQ(stamp(), *before);
            EXPECT_EQ(config(), bytes);
            EXPECT_EQ(TGlobals::config()->port(), 1);
            EXPECT_TRUE(TGlobals::config()->passwordMatches("TECH 1"));
        })
        .press(kb::F9)
        .press(kb::AltF3)
        .press(kb::F9)
        .press({kb::Tab, kb::Tab, kb::Tab, kb::Tab, kb::Tab}) // Cancel
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(stamp(), *before); });
    h.run(*app);
}

TEST_F(SetupGeneralTest, ThePasswordTakesTenLettersDigitsAndBlanksInCapitals) {
    makeApp();
    closeAbout()
        .press(kb::F9)
        .press(kb::AltP)
        .type("ab")
        .check([&] {
            EXPECT_EQ(passwordCells(h), "**         ");
            EXPECT_STREQ(shownDialog()->passwordLine()->data, "AB");
        })
        .type("-.!,/c d")
        .check([&] { EXPECT_STREQ(shownDialog()->passwordLine()->data, "ABC D"); })
        .type("12345xyz") // the 11th and 12th are refused
        .check([&] {
            EXPECT_STREQ(shownDialog()->passwordLine()->data, "ABC D12345");
            EXPECT_EQ(passwordCells(h), "********** ");
        })
        .press(kb::Enter)
        .check([&] {
            EXPECT_TRUE(TGlobals::config()->passwordMatches("ABC D12345"));
            EXPECT_FALSE(TGlobals::config()->passwordMatches("ABC D12345X"));
            EXPECT_FALSE(TGlobals::config()->passwordMatches("abc d12345"));
        });
    h.run(*app);
}

TEST_F(SetupGeneralTest, ClearingThePasswordRemovesItAndDisablesLock) {
    makeApp();
    closeAbout()
        .press(kb::F9)
        .press(kb::AltP)
        .type("open")
        .press(kb::Enter)
        .idle()
        .check([&] { EXPECT_TRUE(TView::commandEnabled(cmLockProgrammer)); })
        .press(kb::F9)
        .press(kb::AltP) // the focus selects the whole text, Del takes it
        .press(kb::Del)
        .press(kb::Enter)
        .idle()
        .check([&] {
            EXPECT_FALSE(TGlobals::config()->hasPassword());
            EXPECT_EQ(configLine(5), "");
            EXPECT_FALSE(TView::commandEnabled(cmLockProgrammer));
        })
        .press(kb::ShiftF10) // nothing to lock: no prompt
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); });
    h.run(*app);
}

// A stored password nobody typed in this run (only its hash is known): a fixed run of stars
// stands for it. Untouched, Ok keeps it; an edit replaces all of it; emptied, it is gone.
TEST_F(SetupGeneralTest, AStoredPasswordNotTypedShowsAsAFixedRunOfStars) {
    {
        TPaletteSet palettes;
        TProgrammerConfig earlier(palettes, dir.path());
        TProgrammerSettings s = earlier.getSettings();
        s.setPassword("OLD");
        earlier.setSettings(s);
    }
    makeApp(); // not started: nothing has asked for the password
    const std::string stored = configLine(5);
    std::vector<std::pair<ushort, bool>> switched;
    auto run = [&] {
        h.drive([&] {
            runSetupGeneral(*TGlobals::config(),
                            [&](ushort c, bool on) { switched.emplace_back(c, on); });
        });
    };

    h.press(kb::AltP)
        .check([&] {
            EXPECT_EQ(passwordCells(h), "********   ");
            EXPECT_TRUE(shownDialog()->passwordLine()->standsForStoredPassword());
        })
        .press(kb::Down) // moves nothing
        .press(kb::AltH)
        .press(kb::Down) // COM2
        .press(kb::Enter);
    run();
    EXPECT_EQ(configLine(1), "1");
    EXPECT_EQ(configLine(5), stored);
    EXPECT_TRUE(TGlobals::config()->passwordMatches("OLD"));
    EXPECT_EQ(switched, (std::vector<std::pair<ushort, bool>>{{cmLockProgrammer, true}}));

    // Typing after the stars (End first, so they are not selected) keeps only what was typed.
    h.press(kb::AltP).press(kb::End).type("new").press(kb::Enter);
    run();
    EXPECT_TRUE(TGlobals::config()->passwordMatches("NEW"));
    EXPECT_EQ(config().find("********"), std::string::npos);
    EXPECT_EQ(TGlobals::config()->typedPassword(), "NEW");

    // The same from a fresh configuration, emptied with Backspace.
    globals.destroyAll();
    {
        TPaletteSet palettes;
        TProgrammerConfig earlier(palettes, dir.path());
        TProgrammerSettings s = earlier.getSettings();
        s.setPassword("OLD");
        earlier.setSettings(s);
    }
    makeApp();
    switched.clear();
    h.press(kb::AltP).press(kb::Back).check([&] {
        EXPECT_EQ(passwordCells(h), "           ");
        EXPECT_FALSE(shownDialog()->passwordLine()->standsForStoredPassword());
    });
    h.press(kb::Enter);
    run();
    EXPECT_FALSE(TGlobals::config()->hasPassword());
    EXPECT_EQ(configLine(5), "");
    EXPECT_EQ(switched, (std::vector<std::pair<ushort, bool>>{{cmLockProgrammer, false}}));
}

TEST_F(SetupGeneralTest, UnderLowMemoryMessageZeroIsShownAndNothingChanges) {
    makeApp();
    const std::string before = config();
    h.check([&] {
         EXPECT_TRUE(h.shows("*** Memory Allocation Error ***"));
         EXPECT_EQ(dynamic_cast<TSetupGeneralDialog*>(TView::TheTopView), nullptr);
     }).press(kb::Enter);
    std::optional<ushort> result;
    TProgram::lowMemoryForTesting = true;
    h.drive([&] { result = runSetupGeneral(*TGlobals::config(), [](ushort, bool) {}); });
    TProgram::lowMemoryForTesting = false;
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(config(), before);
}
