// The installer's sequence on the headless terminal, as a user goes through it: the About
// box, the Install Parameters dialog, the checks with their questions and returns to the
// dialog, the Installation window, the old configuration file, message 6; every box with its
// beep, its buttons and its status line hints.
#include "install/InstallCodes.h"
#include "install/InstallFileTable.h"
#include "platform/terminal/KeyCodes.h"
#include "platform/views/TProgram.h"
#include "tests/install/TInstallFixture.h"
#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The status line: the one item, then the hint of the focused view.
std::string status(const std::string& hint) {
    return " Install \xB3 " + hint;
}

// The space before "Done" ends the hex escape: D is a hex digit, so without it the compiler would
// read \xD9D as one escape.
constexpr const char* dragHint =
    "\x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done";

// Gives the permission bits without the file type, and 0 when the file cannot be examined, so a
// missing file fails a comparison with 0755 or 0444 instead of throwing.
unsigned modeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Tests chain their steps on h before h.run is handed the app, so state that changes during the
// run has to be looked at inside a check lambda; a plain expression in the chain would be
// evaluated while the steps are still being put together.
class InstallAppTest : public TInstallFixture {
protected:
    // The About box and the dialog as they come, with the directory not there yet.
    TScreenHarness& acceptDefaults() { return h.press(kb::Enter).press(kb::Enter); }
    // The Install Parameters dialog's path field, typed over.
    TScreenHarness& typePath(const std::string& path) {
        // Two Tabs lead from the origin drive past the destination drive to the path, so the focus
        // must be on the origin drive when this is called. The focus stays in the path field,
        // where Enter accepts the dialog.
        return h.press(kb::Tab).press(kb::Tab).type(path);
    }
    // Compares contents, not just presence, for each row of the install table. The first character
    // of a row's destination is skipped so that the rest can be joined to the directory as a plain
    // file name.
    void expectInstalledAt(const fs::path& directory) {
        for (const TInstallFile& row : installFiles) {
            EXPECT_EQ(read(directory / (row.destination + 1)), contents(row.source)) << row.source;
        }
    }
};

} // namespace

TEST_F(InstallAppTest, TheDefaultsInstallTheFourFilesIntoVorpagerInTheHomeDirectory) {
    makeApp();
    // The modes checked at the end depend on the process's umask: under 022 a file asked for as
    // 0666 ends up as 0644. It is set here and put back after the run, because later tests in the
    // same process share it.
    const unsigned umaskBits = ::umask(022);
    h.expectRow(0, "                       VORELLA Pager Installation Program")
        .expectGolden("about")
        .check([&] { EXPECT_EQ(h.terminal().bellCount(), 1); })
        .press(kb::Enter)
        .expectGolden("parameters")
        .expectRow(24, status("Enter the origin drive that you are installing from"))
        .press(kb::Enter)
        .check([&] {
            EXPECT_TRUE(h.shows("*** DIRECTORY NOT FOUND ***"));
            EXPECT_TRUE(h.shows("Creating directory on designated"));
            EXPECT_TRUE(h.shows(" Error "));
            // One beep for the About box and one for this message; the dialog between them adds
            // none.
            EXPECT_EQ(h.terminal().bellCount(), 2);
            // Said before it is made.
            EXPECT_FALSE(fs::exists(home / "VORPAGER"));
        })
        .expectRow(24, status("Press Ok or <Enter> to exit this dialog box"))
        .press(kb::Enter)
        .expectGolden("installed")
        .check([&] {
            EXPECT_EQ(h.terminal().bellCount(), 3);
            expectInstalledAt(home / "VORPAGER");
        })
        .expectRow(24, status("Press to acknowledge and accept conditions of message, or <Enter>"))
        .press(kb::Enter);
    h.run(*app);
    ::umask(umaskBits);

    // The last Enter took the focused button of the closing question, which is Yes, hence
    // startProgrammer.
    EXPECT_TRUE(app->outcome().installed);
    EXPECT_TRUE(app->outcome().startProgrammer);
    EXPECT_EQ(app->outcome().destination, home / "VORPAGER");
    EXPECT_EQ(app->outcome().origin, origin);
    EXPECT_EQ(fs::current_path(), origin);
    // The program can be run, the help file and the EXEC file cannot be written.
    EXPECT_EQ(modeOf(installed("VORPAGER.EXE")), 0755u);
    EXPECT_EQ(modeOf(installed("VORPAGER.HLP")), 0444u);
    EXPECT_EQ(modeOf(installed("VORPAGER.INI")), 0644u);
    EXPECT_EQ(modeOf(installed("VORPAGER.SYS")), 0444u);
    // Counting the entries shows that nothing but the four files was left in the directory, such
    // as a temporary copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "VORPAGER"), fs::directory_iterator()),
              4);
}

TEST_F(InstallAppTest, AnExistingDirectoryIsAskedAboutAndItsOldConfigurationGoes) {
    // Makes VORPAGER and the folder inside it in one call. The inner name begins with the
    // configuration file's name, so a removal that matched only the beginning would be caught.
    fs::create_directories(home / "VORPAGER" / "VORPAGER.CFG.d");
    // On a case-sensitive file system these are three separate files. They are read-only to show
    // that this does not keep them from being removed.
    for (const char* name : {"vorpager.cfg", "Vorpager.cfg", "VORPAGER.CFG"}) {
        write(installed(name), "old settings");
        fs::permissions(installed(name), fs::perms::owner_read);
    }
    write(installed("VORPAGER.HLP"), "old help");
    // A read-only help file is what an earlier installation leaves behind; the new one has to
    // replace it all the same.
    fs::permissions(installed("VORPAGER.HLP"), fs::perms::owner_read);
    write(installed("notes.txt"), "mine");
    makeApp();
    acceptDefaults()
        .check([&] {
            EXPECT_TRUE(h.shows("*** DIRECTORY EXISTS ***"));
            EXPECT_TRUE(h.shows(" Query "));
            EXPECT_TRUE(h.shows("Yes"));
        })
        .press('n') // No: back to the dialog, nothing copied
        .check([&] { EXPECT_FALSE(fs::exists(installed("VORPAGER.EXE"))); })
        .expectRow(24, status("Enter the origin drive that you are installing from"))
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(h.shows("*** DIRECTORY EXISTS ***")); })
        .press(kb::Enter) // Yes
        .check([&] { EXPECT_TRUE(h.shows("*** PROGRAMMER INSTALLED ***")); })
        .press(kb::Tab)
        .expectRow(24, status("Press to acknowledge, but reject conditions of message, or <Esc>"))
        .press(kb::Enter); // No
    h.run(*app);

    // The two flags are independent: answering No to the closing question leaves the installation
    // done and only declines the start.
    EXPECT_TRUE(app->outcome().installed);
    EXPECT_FALSE(app->outcome().startProgrammer);
    expectInstalledAt(home / "VORPAGER");
    // Every spelling of the old configuration is gone; a folder of that name and the user's
    // own files stay.
    for (const char* name : {"vorpager.cfg", "Vorpager.cfg", "VORPAGER.CFG"}) {
        EXPECT_FALSE(fs::exists(installed(name))) << name;
    }
    EXPECT_TRUE(fs::is_directory(home / "VORPAGER" / "VORPAGER.CFG.d"));
    EXPECT_EQ(read(installed("notes.txt")), "mine");
    // Only the write bits are compared, since this test does not fix the umask and the read bits
    // could vary with it.
    EXPECT_EQ(modeOf(installed("VORPAGER.HLP")) & 0222, 0u);
}

TEST_F(InstallAppTest, AWrongOriginOffersRetryWithTheValuesTypedAndAbortEnds) {
    makeApp();
    h.press(kb::Enter)
        .type("b")
        .press(kb::Enter)
        .expectGolden("invalid-origin")
        .expectRow(24, status("Press to Continue or Retry operation, or <Enter>"))
        .press(kb::Tab)
        .expectRow(24, status("Press to Abort or Cancel operation, or <Esc>"))
        .press(kb::ShiftTab)
        .press(kb::Enter) // Retry: the dialog with what was typed
        .check([&] {
            EXPECT_TRUE(h.shows(" Install Parameters "));
            EXPECT_EQ(app->parameters().origin(), "B");
        })
        .expectText(27, 9, " B ")
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(h.shows("*** INVALID ORIGIN ***")); })
        .press('a') // Abort
        .check([&] {
            EXPECT_TRUE(h.shows("Aborting VORELLA Programmer"));
            EXPECT_TRUE(h.shows(" Information "));
            // About box, the origin message twice, then the abort message: four beeps.
            EXPECT_EQ(h.terminal().bellCount(), 4);
        })
        .press(kb::Enter);
    h.run(*app);
    EXPECT_FALSE(app->outcome().installed);
    EXPECT_FALSE(fs::exists(home / "VORPAGER"));
}

// One way to make the checks fail. Whatever a row leaves null or empty keeps the dialog's default,
// so just one entry is wrong at a time.
struct CheckFailure {
    const char* name;
    const char* drive; // typed into the destination drive, or null
    std::string path;  // typed over the path, or empty
    bool createsFirst; // message 5 comes before
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckFailure. Without it a failing case would be printed as raw bytes.
void PrintTo(const CheckFailure& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds GetParam to the existing fixture, so the parameterized cases keep
// acceptDefaults, typePath and the rest.
class InstallCheckFailure : public InstallAppTest,
                            public testing::WithParamInterface<CheckFailure> {};

TEST_P(InstallCheckFailure, ShowsItsMessageWithRetryAndAbort) {
    const CheckFailure& c = GetParam();
    // Needed by the row whose path runs through PLAIN: no folder can be made below a plain file.
    // The other rows ignore it.
    write(home / "PLAIN", "a file");
    makeApp();
    h.press(kb::Enter);
    if (c.drive != nullptr) {
        // Shift-Tab returns to the origin drive, because typePath counts its two Tabs from there.
        h.press(kb::Tab).type(c.drive).press(kb::ShiftTab);
    }
    if (!c.path.empty()) {
        typePath(c.path);
    }
    h.press(kb::Enter);
    // Creating the directory is tried only after message 5 is acknowledged, so that failure needs
    // one more Enter; the other rows are refused before it.
    if (c.createsFirst) {
        h.press(kb::Enter);
    }
    h.check([&] {
         EXPECT_TRUE(h.shows(c.message));
         EXPECT_TRUE(h.shows(" Warning "));
         EXPECT_TRUE(h.shows("Retry"));
         EXPECT_TRUE(h.shows("Abort"));
     })
        .press(kb::Enter) // Retry
        .check([&] {
            EXPECT_TRUE(h.shows(" Install Parameters "));
            // Rows without a path of their own still hold the default one, which is not compared
            // here.
            if (!c.path.empty()) {
                // A refused path stays as it was typed.
                EXPECT_EQ(app->parameters().path(), c.path);
            }
        })
        .press(kb::Esc)
        .press(kb::Enter); // message 9
    h.run(*app);
    EXPECT_FALSE(app->outcome().installed);
    EXPECT_FALSE(fs::exists(home / "VORPAGER"));
}

// The 80 letters come back whole after Retry, but the backslash to be put in front would make 81.
// The parent path goes down one level and up two, which ends above the root of the drive.
INSTANTIATE_TEST_SUITE_P(
    Checks, InstallCheckFailure,
    testing::Values(CheckFailure{"unmapped destination drive", "d", "", false,
                                 "*** INVALID DESTINATION ***"},
                    CheckFailure{"80 characters without a backslash", nullptr, std::string(80, 'X'),
                                 false, "*** PATH TOO LONG ***"},
                    CheckFailure{"a parent directory", nullptr, "\\VORPAGER\\..\\..\\ETC", false,
                                 "*** INVALID PATH ***"},
                    CheckFailure{"a file in the way", nullptr, "\\PLAIN\\SUB", true,
                                 "*** CREATE DIRECTORY ***"}),
    TNamedParam());

TEST_F(InstallAppTest, TypedPathsAreCorrectedAndNestedFoldersMade) {
    makeApp();
    // Letters are upper-cased as typed, a backslash is put in front and the last one taken
    // away; both folders are made.
    h.press(kb::Enter);
    typePath("tools\\pager\\")
        .press(kb::Enter)
        .check([&] {
            EXPECT_TRUE(h.shows("*** DIRECTORY NOT FOUND ***"));
            EXPECT_EQ(app->parameters().path(), "\\TOOLS\\PAGER");
        })
        .press(kb::Enter)
        .press('n');
    h.run(*app);
    // Each part between backslashes must be a directory of its own, not one name with a backslash
    // in it.
    expectInstalledAt(home / "TOOLS" / "PAGER");
    EXPECT_EQ(app->outcome().destination, home / "TOOLS" / "PAGER");
}

TEST_F(InstallAppTest, ABackslashAloneIsTheRootOfTheDrive) {
    makeApp();
    h.press(kb::Enter);
    typePath("\\")
        .press(kb::Enter)
        .check([&] {
            EXPECT_TRUE(h.shows("*** DIRECTORY EXISTS ***"));
            // Taking the last backslash away from "\" leaves nothing, and the empty path means the
            // drive's root, here the home directory. That exists, so the question comes instead of
            // message 5.
            EXPECT_EQ(app->parameters().path(), "");
        })
        .press('n')
        .check([&] { EXPECT_TRUE(h.shows(" Install Parameters ")); })
        .press(kb::Enter)
        .press(kb::Enter) // Yes
        .press('n');
    h.run(*app);
    // The dialog was accepted a second time after No, so this also shows that an empty path is
    // kept and not replaced by the default.
    expectInstalledAt(home);
}

class InstallCancel : public InstallAppTest, public testing::WithParamInterface<std::uint16_t> {};

// Both keys are pressed while the dialog is open and must end in the same message as its Cancel
// button.
TEST_P(InstallCancel, ShowsMessage9AndCopiesNothing) {
    makeApp();
    h.press(kb::Enter)
        .press(GetParam())
        .check([&] {
            EXPECT_TRUE(h.shows("*** CANCEL EVENT DETECTED ***"));
            EXPECT_TRUE(h.shows("Aborting programmer installation!"));
        })
        .press(kb::Enter);
    h.run(*app);
    EXPECT_FALSE(app->outcome().installed);
    EXPECT_FALSE(fs::exists(home / "VORPAGER"));
}

// GoogleTest would number the cases by default; the lambda gives them readable names, which may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, InstallCancel, testing::Values(kb::Esc, kb::AltF3),
                         [](const testing::TestParamInfo<std::uint16_t>& info) {
                             return std::string(info.param == kb::Esc ? "Esc" : "AltF3");
                         });

TEST_F(InstallAppTest, TheDialogsFieldsAndButtonsExplainThemselves) {
    makeApp();
    // Follows the Tab order from the origin drive to Cancel. The first Enter after Ctrl-F5 only
    // ends the moving and brings back the hint of Cancel; the next one presses Cancel, and the
    // last acknowledges message 9.
    h.press(kb::Enter)
        .expectRow(24, status("Enter the origin drive that you are installing from"))
        .press(kb::Tab)
        .expectRow(24, status("Enter the destination drive that you are installing to"))
        .press(kb::Tab)
        .expectRow(24, status("Enter the destination pathname"))
        .press(kb::Tab)
        .expectRow(24, status("Close and accept the settings in this dialog box, or <Enter>"))
        .press(kb::Tab)
        .expectRow(24, status("Close this dialog box, without accepting the settings, or <Esc>"))
        .press(kb::CtrlF5)
        .expectRow(24, status(dragHint))
        .press(kb::Enter)
        .expectRow(24, status("Close this dialog box, without accepting the settings, or <Esc>"))
        .press(kb::Enter) // Cancel
        .press(kb::Enter);
    h.run(*app);
}

TEST_F(InstallAppTest, TheDriveFieldsTakeOneLetterAndOkTakesThemBack) {
    makeApp();
    // Digits and signs are refused, so A stays after "1-". Of "xy" the X replaces the A and the Y
    // finds no room.
    h.press(kb::Enter)
        .type("1-")
        .expectText(27, 9, " A ")
        .type("xy")
        .expectText(27, 9, " X ")
        .press(kb::Tab)
        .type("d")
        .expectText(27, 12, " D ")
        .press(kb::Enter)
        .check([&] {
            // Drive D is not mapped either, as the destination row of the failure cases shows, so
            // this message also proves that the origin is checked first. Both letters are stored
            // although the values are refused.
            EXPECT_TRUE(h.shows("*** INVALID ORIGIN ***"));
            EXPECT_EQ(app->parameters().origin(), "X");
            EXPECT_EQ(app->parameters().destination(), "D");
        })
        .press(kb::Esc) // Abort
        .press(kb::Enter);
    h.run(*app);
}

TEST_F(InstallAppTest, TooLittleRoomEndsWithMessage10AndNothingCopied) {
    // The lambda replaces the free space query and gives the same small answer for whatever path
    // it is asked about.
    makeApp([](const fs::path&) { return dos::TFreeBlocks{1, 1000}; });
    acceptDefaults()
        .press(kb::Enter) // message 5
        .check([&] {
            EXPECT_TRUE(h.shows("*** NOT ENOUGH DISK SPACE ***"));
            EXPECT_TRUE(h.shows(" Error "));
        })
        .press(kb::Enter);
    h.run(*app);
    EXPECT_FALSE(app->outcome().installed);
    // The directory made after message 5 remains. is_empty throws for a path that does not exist,
    // so this line checks both that it is there and that it holds nothing.
    EXPECT_TRUE(fs::is_empty(home / "VORPAGER"));
}

TEST_F(InstallAppTest, AMissingSourceFileEndsWithMessage7) {
    fs::remove(diskette("ZYRA3.DAT"));
    makeApp();
    acceptDefaults()
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(h.shows("*** INVALID OR MISSING FILE ***")); })
        .press(kb::Enter);
    h.run(*app);
    EXPECT_FALSE(app->outcome().installed);
    // The source files that are present must not be left behind either: one missing file means an
    // empty directory.
    EXPECT_TRUE(fs::is_empty(home / "VORPAGER"));
}

TEST_F(InstallAppTest, SourceNamesAreFoundWhateverTheirCase) {
    fs::rename(diskette("ZYRA2.DAT"), diskette("zyra2.dat"));
    makeApp();
    // The keys answer, in order, the About box, the dialog, message 5 and the closing question.
    acceptDefaults().press(kb::Enter).press('n');
    h.run(*app);
    EXPECT_TRUE(app->outcome().installed);
    expectInstalledAt(home / "VORPAGER");
}

TEST_F(InstallAppTest, LowMemoryShowsMessage1AndTheDialogCountsAsCancelled) {
    makeApp();
    // The flag is raised as a step, when the About box is already up, so that the dialog is the
    // first thing to meet the shortage.
    h.act([] { TProgram::lowMemoryForTesting = true; })
        .press(kb::Enter)
        .check([&] {
            EXPECT_TRUE(h.shows("*** Memory Allocation Error ***"));
            EXPECT_TRUE(h.shows("(FATAL ERROR) Immediately exit the"));
        })
        .press(kb::Enter)
        .check([&] { EXPECT_TRUE(h.shows("*** CANCEL EVENT DETECTED ***")); })
        .press(kb::Enter);
    h.run(*app);
    // The flag is static and would carry over into the tests that follow.
    TProgram::lowMemoryForTesting = false;
    EXPECT_FALSE(app->outcome().installed);
}

TEST_F(InstallAppTest, ProgrammerThatCannotBeStartedIsReportedWithMessage11) {
    makeApp();
    h.check([&] {
         EXPECT_TRUE(h.shows("*** CANNOT RUN PROGRAMMER ***"));
         EXPECT_TRUE(h.shows(" Error "));
         EXPECT_EQ(h.terminal().bellCount(), 1);
     }).press(kb::Enter);
    // The report is called directly instead of through h.run, so no About box comes first and the
    // single beep belongs to this message.
    EXPECT_TRUE(h.drive([&] { app->reportCannotRun(); }));
}
