// The entry routine on the headless terminal: which directory each file is read from and
// written to, the command line, and configuration files that are not what they should be.
#include "programmer/shell/app/ProgramEntry.h"

#include "platform/dos/DosFiles.h"
#include "platform/views/TProgram.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TGlobals.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/TRunPlaces.h"
#include "tests/programmer/shell/TRunDirectory.h"
#include "tests/support/TScreenHarness.h"

#include "platform/terminal/KeyCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A configuration as the program writes it, with the given head lines.
std::string configFile(const std::string& head) {
    // Three palettes follow the head, each a count byte (0x6A is 106), 106 attribute bytes and a
    // newline. That makes 108 bytes per palette, the figure the size checks below use.
    std::string file = head;
    for (int kind = 0; kind < 3; ++kind) {
        file += '\x6A';
        file += std::string(106, '\x17');
        file += '\n';
    }
    return file;
}

// The arguments come without the program name, which is put in front here. argc is taken before
// the closing null is added: {"/F", "x"} gives argc 3 and an array of four pointers.
int run(TScreenHarness& h, std::vector<const char*> argv, const fs::path& startDirectory) {
    argv.insert(argv.begin(), "vorpager");
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    return runProgrammer(h.context(), argc, argv.data(), startDirectory);
}

} // namespace

TEST(ProgramEntryTest, StartedFromElsewhereItReadsThereAndWritesInItsOwnDirectory) {
    TRunDirectory start(true);
    const fs::path launch = start.makeDirectory("elsewhere");
    const std::string launchConfig = configFile("2\n1\n0\n*.S19\n\n");
    { std::ofstream(launch / "Vorpager.cfg", std::ios::binary) << launchConfig; }
    fs::current_path(launch);

    TScreenHarness h;
    h.check([&] {
         // The three objects exist while it runs; vorpager.sys was looked up where it was
         // started, Vorpager.ini in its own directory.
         ASSERT_NE(TGlobals::config(), nullptr);
         ASSERT_NE(TGlobals::pager(), nullptr);
         ASSERT_NE(TGlobals::app(), nullptr);
         EXPECT_EQ(fs::current_path(), start.path());
         EXPECT_FALSE(TGlobals::pager()->hasExecImage());
         EXPECT_EQ(TGlobals::config()->port(), 2);
         EXPECT_EQ(h.rowsShowing(" File I/O Error "), 0);
         EXPECT_EQ(h.rowsShowing("VORELLA Pager Programming Software"), 2); // title, About
     })
        .press(kb::Enter)
        .press(kb::F10)
        .press(kb::Enter);
    EXPECT_EQ(run(h, {}, start.path()), 0);
    EXPECT_EQ(TGlobals::config(), nullptr);
    EXPECT_EQ(TProgram::application, nullptr);

    std::ifstream in(launch / "Vorpager.cfg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), launchConfig);
    const std::string written = start.read("Vorpager.cfg");
    EXPECT_EQ(written.substr(0, 13), "2\n1\n0\n*.S19\n\n");
    EXPECT_EQ(written.size(), 13 + 3 * 108u);
}

TEST(ProgramEntryTest, OnlyTheFSwitchIsAccepted) {
    struct Case {
        std::vector<const char*> arguments;
        int invalidMessages;
    } cases[] = {
        {{}, 0},
        {{"/f"}, 0},
        {{"-F"}, 0},
        {{"/F", "x"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        TRunDirectory start(true);
        TScreenHarness h;
        int shown = 0;
        if (c.invalidMessages > 0) {
            h.check([&] {
                 shown += h.rowsShowing("*** Invalid Argument(s) ***");
             }).press(kb::Enter);
        }
        h.check([&] { shown += h.rowsShowing("*** Invalid Argument(s) ***"); })
            .press(kb::Enter) // About
            .check([&] { shown += h.rowsShowing("*** Invalid Argument(s) ***"); })
            .press(kb::F10)
            .press(kb::Enter);
        EXPECT_EQ(run(h, c.arguments, start.path()), 0);
        EXPECT_EQ(shown, c.invalidMessages);
    }
}

// However Vorpager.cfg is damaged, the program starts, runs, ends with 0 and leaves a file of
// the right form.
TEST(ProgramEntryTest, ADamagedConfigurationNeitherCrashesNorHangsTheProgram) {
    std::mt19937 random(20240611);
    std::string noise(4096, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);
    }
    const std::string head = "0\n0\n1\n*.CPG\n\n";
    struct Case {
        const char* what;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"short", "0\n"},
        {"truncated in a palette", head + "\x6A" + std::string(40, '\x17')},
        {"a wrong palette count", head + "\x05\x17\x17\x17\x17\x17\n" + std::string(20, '\xFF')},
        {"an overlong password line", "0\n0\n1\n*.CPG\n" + std::string(5000, 'A') + "\n"},
        {"an overlong mask line", "0\n0\n1\n" + std::string(5000, '*') + "\n\n"},
        {"numbers out of range", configFile("99999999999\n-7\n12\n*.CPG\n\n")},
        {"random bytes", noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRunDirectory start(true);
        start.write("Vorpager.cfg", c.contents);
        TScreenHarness h;
        bool started = false;
        h.check([&] { started = h.rowsShowing("VORELLA Pager Programming Software") == 2; })
            .press(kb::Enter)
            .press(kb::F10)
            .press(kb::Enter);
        EXPECT_EQ(run(h, {}, start.path()), 0);
        EXPECT_TRUE(started);
        const std::string written = start.read("Vorpager.cfg");
        ASSERT_GE(written.size(), 3 * 108u);
        for (int kind = 0; kind < 3; ++kind) {
            const size_t at = written.size() - static_cast<size_t>(3 - kind) * 108;
            EXPECT_EQ(static_cast<unsigned char>(written[at]), 106u) << kind;
            EXPECT_EQ(written[at + 107], '\n') << kind;
        }
    }
}

// Installed system-wide: the companions are read where they lie, the configuration goes to
// the user's directory, and the program stays in the directory it was started from.
TEST(ProgramEntryTest, ASystemInstallReadsItsCompanionsInPlaceAndWritesTheUsersConfiguration) {
    TRunDirectory root(true);
    const fs::path share = root.makeDirectory("usr") / "share" / "vorpager";
    fs::create_directories(share);
    fs::create_directories(root.path() / "usr" / "bin");
    for (const char* name : {"Vorpager.ini", "vorpager.sys", "Vorpager.hlp"}) {
        fs::rename(root.file(name), share / name);
        fs::permissions(share / name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const fs::path work = root.makeDirectory("work");
    fs::current_path(work);
    TRunPlaces::TEnvironment environment;
    environment.home = root.path() / "home";
    const TRunPlaces places = TRunPlaces::find(root.path() / "usr" / "bin", environment);
    ASSERT_TRUE(places.shared);

    TScreenHarness h;
    h.check([&] {
         EXPECT_EQ(fs::current_path(), work);
         ASSERT_NE(TGlobals::pager(), nullptr);
         EXPECT_TRUE(TGlobals::pager()->hasExecImage());
         EXPECT_EQ(h.rowsShowing("*** Help Disabled ***"), 0);
         EXPECT_EQ(h.rowsShowing("VORELLA Pager Programming Software"), 2); // title, About
         ASSERT_NE(TGlobals::app(), nullptr);
         EXPECT_EQ(TGlobals::app()->backupFolder(),
                   environment.home / ".local" / "state" / "vorpager" / "backups");
     })
        .press(kb::Enter)
        .press(kb::F10)
        .press(kb::Enter);
    std::vector<const char*> argv{"vorpager", nullptr};
    EXPECT_EQ(runProgrammer(h.context(), 1, argv.data(), places), 0);

    const fs::path config = environment.home / ".config" / "vorpager";
    EXPECT_EQ(fs::status(config).permissions(), fs::perms::owner_all);
    std::ifstream in(config / "Vorpager.cfg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 13),
              "0\n0\n1\n*.CPG\n\n");
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_FALSE(fs::exists(share / "Vorpager.cfg"));
    EXPECT_TRUE(dos::companionDirectory().empty());
}
