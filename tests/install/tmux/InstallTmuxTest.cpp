// The real installer under tmux, from a copy of the distribution directory, as a new user
// runs it: the defaults into ~/VORPAGER and the programmer started there through RUNIT.EXE;
// a wrong origin; a destination too small (a tmpfs of its own mapped as D:); RUNIT.EXE
// missing; files that cannot be read or written.
#include "tests/install/tmux/TDistCopy.h"
#include "tests/platform/terminal/tmux/TTmuxSession.h"
#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

unsigned modeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The process running `program`, or 0.
pid_t processOf(const fs::path& program) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code gone;
        if (fs::read_symlink(entry.path() / "exe", gone) == program) {
            return static_cast<pid_t>(std::stol(name));
        }
    }
    return 0;
}

// Files left under a name of the atomic writes' temporary files.
int temporaryFiles(const fs::path& dir) {
    int n = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        n += entry.path().filename().string().rfind(".vorpager-save.", 0) == 0;
    }
    return n;
}

// The words inside a box's frame, row after row, each row trimmed and joined by one blank.
std::string boxText(const std::vector<std::string>& rows) {
    const std::string side = "\u2551";
    std::string text;
    for (const std::string& row : rows) {
        const std::size_t left = row.find(side);
        const std::size_t right = row.rfind(side);
        if (left == std::string::npos || right <= left) {
            continue;
        }
        std::string inner = row.substr(left + side.size(), right - left - side.size());
        inner.erase(0, inner.find_first_not_of(' '));
        inner.erase(inner.find_last_not_of(' ') + 1);
        if (!inner.empty()) {
            text += (text.empty() ? "" : " ") + inner;
        }
    }
    return text;
}

class InstallTmuxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(copy.ok()) << "no copy of the distribution directory";
    }
    void start(const std::string& command) {
        ASSERT_TRUE(session.start(command)) << "tmux new-session";
    }
    bool see(const std::string& text) { return session.waitForText(text); }
    void key(const std::string& name) { session.sendKeys({name}); }
    fs::path installed(const std::string& name) const { return copy.home() / "VORPAGER" / name; }
    // The About box, then the parameters dialog.
    void toDialog() {
        ASSERT_TRUE(see("VORELLA KWT Installation")) << session.lastScreen();
        ASSERT_TRUE(see("VORELLA Pager Installation Program")) << session.lastScreen();
        key("Enter");
        ASSERT_TRUE(see(" Install Parameters ")) << session.lastScreen();
    }

    TDistCopy copy;
    TTmuxSession session;
};

} // namespace

TEST_F(InstallTmuxTest, TheDefaultsInstallIntoHomeAndYesStartsTheProgrammerThere) {
    fs::create_directories(copy.home() / "VORPAGER");
    std::ofstream(installed("vorpager.cfg")) << "old settings";
    start(copy.command());
    toDialog();
    key("Enter");
    ASSERT_TRUE(see("*** DIRECTORY EXISTS ***")) << session.lastScreen();
    key("Enter"); // Yes
    ASSERT_TRUE(see("*** PROGRAMMER INSTALLED ***")) << session.lastScreen();

    EXPECT_EQ(readFile(installed("VORPAGER.EXE")), readFile(copy.dist() / "ZYRA1.DAT"));
    EXPECT_EQ(readFile(installed("VORPAGER.HLP")), readFile(copy.dist() / "ZYRA2.DAT"));
    EXPECT_EQ(readFile(installed("VORPAGER.INI")), readFile(copy.dist() / "ZYRA3.DAT"));
    EXPECT_EQ(readFile(installed("VORPAGER.SYS")), readFile(copy.dist() / "ZYRA4.DAT"));
    EXPECT_NE(modeOf(installed("VORPAGER.EXE")) & 0100, 0u);
    EXPECT_EQ(modeOf(installed("VORPAGER.HLP")) & 0222, 0u);
    EXPECT_NE(modeOf(installed("VORPAGER.INI")) & 0200, 0u);
    EXPECT_EQ(modeOf(installed("VORPAGER.SYS")) & 0222, 0u);
    EXPECT_FALSE(fs::exists(installed("vorpager.cfg")));

    key("Enter"); // Yes: RUNIT.EXE starts the programmer
    ASSERT_TRUE(see("VORELLA Pager Programming Software")) << session.lastScreen();
    ASSERT_TRUE(see("Copyright (c) TELVANE")) << session.lastScreen();
    EXPECT_FALSE(session.shows("*** Help Disabled ***")) << session.lastScreen();
    EXPECT_FALSE(session.shows("Version R01.00.00"));
    const pid_t programmer = processOf(installed("VORPAGER.EXE"));
    ASSERT_NE(programmer, 0);
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(programmer) + "/cwd"),
              copy.home() / "VORPAGER");
    key("Enter");
    // Help is there: F1 opens the general topic from the installed VORPAGER.HLP.
    ASSERT_TRUE(see(" F1 Help  F3 Read  F4 Program")) << session.lastScreen();
    key("F1");
    ASSERT_TRUE(see(" Esc Close Help ")) << session.lastScreen();
    key("Escape");
    ASSERT_TRUE(see(" F1 Help  F3 Read  F4 Program")) << session.lastScreen();
    key("F10");
    ASSERT_TRUE(see("Are you sure you wish to Quit?")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    // What the shell cannot be told: where the programmer is.
    EXPECT_TRUE(session.shows("VORPAGER is installed in " + (copy.home() / "VORPAGER").string()))
        << session.lastScreen();
    EXPECT_TRUE(session.shows("To start it: cd " + (copy.home() / "VORPAGER").string() +
                              " && ./VORPAGER.EXE"));
    // The programmer kept its configuration beside itself.
    EXPECT_TRUE(fs::exists(installed("Vorpager.cfg")));
    EXPECT_FALSE(fs::exists(copy.home() / ".config"));
}

TEST_F(InstallTmuxTest, AWrongOriginLetterGivesMessage3WithRetryAndAbort) {
    start(copy.command());
    toDialog();
    session.sendLiteral("b");
    key("Enter");
    ASSERT_TRUE(see("*** INVALID ORIGIN ***")) << session.lastScreen();
    EXPECT_TRUE(session.shows("Retry"));
    EXPECT_TRUE(session.shows("Abort"));
    key("Enter"); // Retry: the dialog again, with the letter typed
    ASSERT_TRUE(see(" Install Parameters ")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("*** INVALID ORIGIN ***")) << session.lastScreen();
    session.sendLiteral("a"); // Abort
    ASSERT_TRUE(see("Aborting VORELLA Programmer")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    EXPECT_FALSE(session.shows("VORPAGER is installed"));
    EXPECT_FALSE(fs::exists(copy.home() / "VORPAGER"));
}

struct SmallDrive {
    const char* name;
    std::size_t fileSize; // each diskette file rewritten to this many bytes; 0: as built
    const char* options;  // of the tmpfs mounted as D:
    int files;            // files in D:\VORPAGER at the end
};

void PrintTo(const SmallDrive& c, std::ostream* os) {
    *os << c.name;
}

class InstallTmuxSmallDrive : public InstallTmuxTest,
                              public testing::WithParamInterface<SmallDrive> {};

// A tmpfs in a mount namespace of the installer's own, mapped as D:. Whether the room runs
// short before the copy or during it, the box says so, and no part of a file is left.
TEST_P(InstallTmuxSmallDrive, GivesMessage10AndLeavesNoPartOfAFile) {
    const SmallDrive& c = GetParam();
    const fs::path small = copy.root() / "small";
    fs::create_directory(small);
    const std::string mount =
        std::string("mount -t tmpfs -o ") + c.options + " tmpfs '" + small.string() + "'";
    if (std::system(("unshare -rm sh -c \"" + mount + "\" >/dev/null 2>&1").c_str()) != 0) {
        GTEST_SKIP() << "no mount namespace here for a small file system; the room check is "
                        "tested with a given free space on the headless terminal";
    }
    if (c.fileSize != 0) {
        for (const char* name : {"ZYRA1.DAT", "ZYRA2.DAT", "ZYRA3.DAT", "ZYRA4.DAT"}) {
            std::ofstream(copy.dist() / name, std::ios::binary) << std::string(c.fileSize, 'z');
        }
    }
    // Run by the inner shell, in the namespace: its $ are not the outer shell's.
    const std::string inside = mount + " && ./INSTALL.EXE; echo exit=\\$?; echo files=\\$(find '" +
                               small.string() + "' -type f | wc -l) dirs=\\$(find '" +
                               small.string() + "' -mindepth 1 -type d | wc -l) parts=\\$(find '" +
                               small.string() + "' -name '.vorpager-save.*' | wc -l)";
    start("cd '" + copy.dist().string() + "' && env HOME='" + copy.home().string() +
          "' TERM=tmux-256color LC_ALL=C.UTF-8 VORPAGER_DRIVES='D=" + small.string() +
          "' unshare -rm sh -c \"" + inside + "\"; sleep 600");
    toDialog();
    key("Tab");
    session.sendLiteral("d");
    key("Enter");
    ASSERT_TRUE(see("*** DIRECTORY NOT FOUND ***")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("*** NOT ENOUGH DISK SPACE ***")) << session.lastScreen();
    EXPECT_TRUE(session.shows("There is not enough disk space"));
    EXPECT_FALSE(session.shows("INVALID OR MISSING FILE"));
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    // The folder was made; only whole files went in.
    EXPECT_TRUE(see("files=" + std::to_string(c.files) + " dirs=1 parts=0"))
        << session.lastScreen();
}

INSTANTIATE_TEST_SUITE_P(Drives, InstallTmuxSmallDrive,
                         testing::Values(
                             // The programmer alone is larger than the whole drive.
                             SmallDrive{"too small by bytes", 0, "size=64k", 0},
                             // 4097 bytes take two blocks of 4096: eight blocks for 16388 bytes,
                             // with six free (24576 bytes).
                             SmallDrive{"full by blocks not by bytes", 4097, "size=24k", 0},
                             // Room for every block, but inodes for the root, the folder and two
                             // files only: the third file finds the drive full during the copy.
                             SmallDrive{"no inode left for the third file", 4097,
                                        "size=1m,nr_inodes=4", 2}),
                         TNamedParam());

// An existing destination folder the user may not write (root's, 0755, for an installer run as
// nobody; or the user's own made 0555): after Yes to "DIRECTORY EXISTS" the box says it is
// the directory, and why, with Retry and Abort; nothing is copied.
TEST_F(InstallTmuxTest, AFolderTheUserMayNotWriteIsADirectoryProblemWithItsCause) {
    const fs::path folder = copy.home() / "VORPAGER";
    fs::create_directories(folder);
    std::string prefix;
    std::string owner = "root";
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "running as root without setpriv: no unprivileged installer here";
        }
        // Root may write anywhere: the installer runs as nobody, who may read the
        // distribution copy and reach the home folder.
        fs::permissions(copy.root(), fs::perms(0755));
        fs::permissions(copy.home(), fs::perms(0755));
        fs::permissions(folder, fs::perms(0755));
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    } else {
        fs::permissions(folder, fs::perms(0555));
        owner = ::getpwuid(::geteuid())->pw_name;
    }
    const std::string mode = ::geteuid() == 0 ? "0755" : "0555";
    start(copy.command("", prefix));
    toDialog();
    key("Enter");
    ASSERT_TRUE(see("*** DIRECTORY EXISTS ***")) << session.lastScreen();
    key("Enter"); // Yes
    ASSERT_TRUE(see("*** DIRECTORY NOT WRITABLE ***")) << session.lastScreen();
    EXPECT_TRUE(session.shows("The destination directory cannot"));
    EXPECT_NE(boxText(session.capture())
                  .find("written to! Permission denied (owner " + owner + ", mode " + mode + ")"),
              std::string::npos)
        << session.lastScreen();
    EXPECT_TRUE(session.shows("Retry"));
    EXPECT_TRUE(session.shows("Abort"));
    EXPECT_FALSE(session.shows("INVALID OR MISSING FILE"));
    key("Enter"); // Retry: the dialog again
    ASSERT_TRUE(see(" Install Parameters ")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("*** DIRECTORY EXISTS ***")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("*** DIRECTORY NOT WRITABLE ***")) << session.lastScreen();
    session.sendLiteral("a"); // Abort
    ASSERT_TRUE(see("Aborting VORELLA Programmer")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(InstallTmuxTest, WithoutRunitYesGivesMessage11AndTheNote) {
    fs::remove(copy.dist() / "RUNIT.EXE");
    start(copy.command());
    toDialog();
    key("Enter");
    ASSERT_TRUE(see("*** DIRECTORY NOT FOUND ***")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("*** PROGRAMMER INSTALLED ***")) << session.lastScreen();
    key("Enter"); // Yes
    ASSERT_TRUE(see("*** CANNOT RUN PROGRAMMER ***")) << session.lastScreen();
    EXPECT_TRUE(session.shows("VORELLA Pager Installation Program"));
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    EXPECT_TRUE(session.shows("VORPAGER is installed in")) << session.lastScreen();
    EXPECT_TRUE(fs::exists(installed("VORPAGER.EXE")));
}

struct CopyFault {
    const char* name;
    const char* spoiled; // the diskette file that cannot be read, or null
    const char* prefix;  // what runs the installer
    const char* missing; // the destination file that must not be there
};

void PrintTo(const CopyFault& c, std::ostream* os) {
    *os << c.name;
}

class InstallTmuxCopyFault : public InstallTmuxTest,
                             public testing::WithParamInterface<CopyFault> {};

TEST_P(InstallTmuxCopyFault, EndsWithMessage7AndNoHalfWrittenFile) {
    const CopyFault& c = GetParam();
    if (c.spoiled != nullptr) {
        // A regular file by its status, whose reading fails at once.
        fs::remove(copy.dist() / c.spoiled);
        fs::create_symlink("/proc/self/mem", copy.dist() / c.spoiled);
    }
    start(copy.command("", c.prefix));
    toDialog();
    key("Enter");
    ASSERT_TRUE(see("*** DIRECTORY NOT FOUND ***")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("*** INVALID OR MISSING FILE ***")) << session.lastScreen();
    key("Enter");
    ASSERT_TRUE(see("exit=0")) << session.lastScreen();
    EXPECT_FALSE(session.shows("VORPAGER is installed"));
    EXPECT_FALSE(fs::exists(installed(c.missing)));
    EXPECT_EQ(temporaryFiles(copy.home() / "VORPAGER"), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, InstallTmuxCopyFault,
                         testing::Values(CopyFault{"unreadable default codeplug", "ZYRA3.DAT", "",
                                                   "VORPAGER.INI"},
                                         CopyFault{"file size limit", nullptr,
                                                   "prlimit --fsize=1048576", "VORPAGER.EXE"}),
                         TNamedParam());
