// The password prompt: where it sits, what it takes and shows, how it ends; the programmer
// lock built on it; and the start-up password.
#include "programmer/shell/views/PasswordPrompt.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/shell/app/ProgramEntry.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/views/TPasswordDialog.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

// The prompt at desktop point (31, 8): screen row 10, 20 columns by 5 rows.
constexpr int promptX = 31;
constexpr int promptY = 10;
const std::string promptTop = "\xC9\xCD\xCD\xCD\xCD Password \xCD\xCD\xCD\xCD\xBB";

bool promptShown(const TScreenHarness& h) {
    return h.terminal().text(promptX, promptY, 20) == promptTop;
}

// The input line, 13 columns centred in the dialog's 18 inner ones: screen columns 34 to 46
// of row 12, the text from column 35.
std::string promptLine(const TScreenHarness& h) {
    return h.terminal().text(promptX + 3, promptY + 2, 13);
}

// Whether the message box in the middle of the desktop shows the text on one of its rows.
::testing::AssertionResult boxSays(const TScreenHarness& h, std::string_view text) {
    return h.shows(text, 8, 16);
}

class PasswordPromptTest : public TShellFixture {
protected:
    // The prompt through the script written before; its answer, or nothing when the script
    // ran out first.
    std::optional<ushort> ask(ushort helpCtx = hcProgrammerPassword) {
        std::optional<ushort> answer;
        h.drive([&] { answer = askPassword(typed, helpCtx); });
        return answer;
    }

    TPasswordEntry typed;
};

// Vorpager.cfg with the password, as Setup General leaves it.
void storePassword(std::string_view password) {
    TPaletteSet palettes;
    TProgrammerConfig config(palettes);
    TProgrammerSettings settings = config.getSettings();
    settings.setPassword(password);
    config.setSettings(settings);
}

class StoredPasswordTest : public TShellFixture {};

} // namespace

TEST(TPasswordDialogTest, IsAsWideAsItsFieldOrItsTitleNeeds) {
    EXPECT_EQ(TPasswordDialog::widthFor(11, 8), 20);
    EXPECT_EQ(TPasswordDialog::widthFor(30, 8), 34);
    TPasswordDialog dialog(TPoint{5, 6}, 11, hcDownloadPassword, "Password", 1);
    EXPECT_EQ(dialog.getBounds(), TRect(5, 6, 25, 11));
    EXPECT_EQ(dialog.flags, 0); // no close icon, no moving
    EXPECT_EQ(dialog.inputLine()->maxLen, 10);
    EXPECT_EQ(dialog.inputLine()->getHelpCtx(), hcDownloadPassword);
}

TEST_F(PasswordPromptTest, ShowsOneStarPerCharacterAndTakesTenInCapitals) {
    makeApp();
    h.check([&] {
         EXPECT_TRUE(promptShown(h));
         EXPECT_TRUE(
             h.rowIs(24, " F1 Help \xB3 Please enter the programmer password and press <Enter>"));
     })
        .type("abc")
        .check([&] { EXPECT_EQ(promptLine(h), " ***         "); })
        .type("defghijkl")
        .check([&] { EXPECT_EQ(promptLine(h), " **********  "); })
        .press(kb::Enter);
    EXPECT_EQ(ask(), cmOK);
    EXPECT_EQ(passwordText(typed), "ABCDEFGHIJ");
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(PasswordPromptTest, TakesLettersDigitsAndBlanksOnly) {
    makeApp();
    h.type("a-1.b c!").press(kb::Enter);
    EXPECT_EQ(ask(), cmOK);
    EXPECT_EQ(passwordText(typed), "A1B C");
}

TEST_F(PasswordPromptTest, EscCancelsAndLeavesTheEntryEmpty) {
    makeApp();
    typed.fill('X'); // what a previous prompt left
    h.check([&] {
         EXPECT_TRUE(h.rowIs(
             24, " F1 Help \xB3 Please enter the pager download password and press <Enter>"));
     })
        .type("secret")
        .press(kb::Esc);
    EXPECT_EQ(ask(hcDownloadPassword), cmCancel);
    EXPECT_EQ(passwordText(typed), "");
}

TEST_F(PasswordPromptTest, AnEmptyEnterAnswersOkWithNothing) {
    makeApp();
    h.press(kb::Enter);
    EXPECT_EQ(ask(), cmOK);
    EXPECT_EQ(passwordText(typed), "");
}

TEST_F(PasswordPromptTest, LowMemoryShowsMessageZeroInstead) {
    makeApp();
    TProgram::lowMemoryForTesting = true;
    h.check([&] {
         EXPECT_FALSE(promptShown(h));
         EXPECT_TRUE(boxSays(h, "*** Memory Allocation Error ***"));
     }).press(kb::Enter);
    const std::optional<ushort> answer = ask();
    TProgram::lowMemoryForTesting = false;
    EXPECT_EQ(answer, cmCancel);
    EXPECT_EQ(passwordText(typed), "");
}

TEST_F(StoredPasswordTest, TheLockAsksUntilThePasswordIsTypedInAnyCase) {
    storePassword("ABC1");
    makeApp();
    int prompts = 0;
    const auto stillLocked = [&] {
        EXPECT_TRUE(promptShown(h));
        EXPECT_NE(dynamic_cast<TPasswordDialog*>(TView::TheTopView), nullptr);
        EXPECT_FALSE(h.shows("Error", 7, 8)); // no message box
        ++prompts;
    };
    closeAbout() // the start-up prompt
        .type("abc1")
        .press(kb::Enter)
        .idle()
        .check([&] { EXPECT_EQ(TView::TheTopView, nullptr); })
        .press(kb::ShiftF10)
        .check(stillLocked)
        .press(kb::Esc)
        .check(stillLocked)
        .type("wrong")
        .press(kb::Enter)
        .check(stillLocked)
        .press(kb::Enter) // nothing typed
        .check(stillLocked)
        .type("abc")
        .press(kb::Enter)
        .check(stillLocked)
        .type("abc1")
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_FALSE(promptShown(h));
        });
    h.run(*app);
    EXPECT_EQ(prompts, 5);
}

TEST_F(StoredPasswordTest, TheRightStartUpPasswordLeadsToTheDesktopAndIsKept) {
    storePassword("OPEN 5");
    makeApp();
    closeAbout()
        .check([&] {
            EXPECT_TRUE(promptShown(h));
            EXPECT_EQ(TGlobals::config()->typedPassword(), "");
        })
        .type("open 5")
        .press(kb::Enter)
        .idle()
        .check([&] {
            EXPECT_EQ(TView::TheTopView, nullptr);
            EXPECT_TRUE(TView::commandEnabled(cmLockProgrammer));
            EXPECT_EQ(TGlobals::config()->typedPassword(), "OPEN 5");
            EXPECT_EQ(h.terminal().row(24).substr(0, 18), " F1 Help  F3 Read ");
        });
    h.run(*app);
}

struct StartUpAnswer {
    const char* name;
    const char* typed; // then Enter; null: Esc
};

void PrintTo(const StartUpAnswer& a, std::ostream* os) {
    *os << a.name;
}

class WrongStartUpPassword : public ::testing::TestWithParam<StartUpAnswer> {
protected:
    TRunDirectory dir{true};
    TScreenHarness h;
};

// The whole entry routine: message 2, the end of the program with 0, and Vorpager.cfg
// written all the same.
TEST_P(WrongStartUpPassword, EndsTheProgramAfterMessageTwo) {
    storePassword("ABC");
    const std::filesystem::path config = dir.file("Vorpager.cfg");
    bool deniedShown = false;
    h.press(kb::Enter); // the About box
    if (GetParam().typed != nullptr) {
        h.type(GetParam().typed).press(kb::Enter);
    } else {
        h.press(kb::Esc);
    }
    h.check([&] {
         deniedShown =
             boxSays(h, "*** Invalid Password ***") && boxSays(h, "Attempt to execute programmer");
         std::filesystem::remove(config);
     }).press(kb::Enter);
    const char* argv[] = {"vorpager", nullptr};
    EXPECT_EQ(runProgrammer(h.context(), 1, argv, dir.path()), 0);
    EXPECT_TRUE(deniedShown);
    EXPECT_TRUE(std::filesystem::exists(config));
    EXPECT_EQ(h.stepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, WrongStartUpPassword,
                         ::testing::Values(StartUpAnswer{"Wrong", "abd"},
                                           StartUpAnswer{"Empty", ""},
                                           StartUpAnswer{"Esc", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });
