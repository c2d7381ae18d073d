// DOS drive letters on Linux: which letters stand for which directory, and what a DOS path
// on them becomes.
#include "platform/dos/TDriveTable.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

using dos::TDriveTable;

// Shared by the parameterized cases and the first plain test, hence const. The first argument
// becomes A and the second C; the third adds letter=directory entries separated by semicolons, in
// which e counts as E.
const TDriveTable table("/media/diskette", "/home/ann", "D=/media/usb;e=/opt/pagers");

struct ResolveCase {
    const char* name;
    const char* dosPath;
    TDriveTable::Resolution expected;
    const char* host; // when resolved
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResolveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.dosPath;
}

class DriveTableResolve : public testing::TestWithParam<ResolveCase> {};

TEST_P(DriveTableResolve, ReadsTheBackslashesAsFolders) {
    const ResolveCase& c = GetParam();
    // A marker value: when a path is refused, resolve must leave the caller's path as it was, and
    // the second check compares against this.
    fs::path host = "unchanged";
    EXPECT_EQ(table.resolve(c.dosPath, host), c.expected);
    EXPECT_EQ(host, c.expected == TDriveTable::resolved ? fs::path(c.host) : fs::path("unchanged"));
}

// Dot parts vanish and repeated separators count as one, so C:\TOOLS\PAGER\. becomes
// /home/ann/TOOLS/PAGER. A part that is exactly two dots is refused wherever it stands and after
// either kind of slash, which keeps a DOS path inside its drive's directory. Names that only
// contain dots, such as V..P or three dots, pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Paths, DriveTableResolve,
    testing::Values(
        ResolveCase{"origin file", "A:\\ZYRA1.DAT", TDriveTable::resolved,
                    "/media/diskette/ZYRA1.DAT"},
        ResolveCase{"default destination", "C:\\VORPAGER\\VORPAGER.EXE", TDriveTable::resolved,
                    "/home/ann/VORPAGER/VORPAGER.EXE"},
        ResolveCase{"drive root with dot", "C:\\.", TDriveTable::resolved, "/home/ann"},
        ResolveCase{"drive alone", "C:", TDriveTable::resolved, "/home/ann"},
        ResolveCase{"nested with dot", "C:\\TOOLS\\PAGER\\.", TDriveTable::resolved,
                    "/home/ann/TOOLS/PAGER"},
        ResolveCase{"lower-case letter", "d:\\X", TDriveTable::resolved, "/media/usb/X"},
        ResolveCase{"letter given in lower case", "E:\\", TDriveTable::resolved, "/opt/pagers"},
        ResolveCase{"doubled backslashes", "C:\\\\A\\\\B", TDriveTable::resolved, "/home/ann/A/B"},
        ResolveCase{"slashes too", "C:/A/B", TDriveTable::resolved, "/home/ann/A/B"},
        ResolveCase{"unmapped letter", "B:\\.", TDriveTable::invalidDrive, ""},
        ResolveCase{"no letter", "\\VORPAGER", TDriveTable::invalidDrive, ""},
        ResolveCase{"digit as letter", "1:\\", TDriveTable::invalidDrive, ""},
        ResolveCase{"empty", "", TDriveTable::invalidDrive, ""},
        ResolveCase{"parent part", "C:\\..\\bob", TDriveTable::invalidPath, ""},
        ResolveCase{"parent part deeper", "C:\\VORPAGER\\..\\..\\etc", TDriveTable::invalidPath,
                    ""},
        ResolveCase{"parent behind a slash", "C:\\VORPAGER/..", TDriveTable::invalidPath, ""},
        ResolveCase{"dots in a name stay", "C:\\V..P\\...", TDriveTable::resolved,
                    "/home/ann/V..P/..."}),
    TNamedParam());

TEST(DriveTableTest, OwnDirectoryIsAAndHomeIsC) {
    EXPECT_EQ(table.directory('A'), fs::path("/media/diskette"));
    EXPECT_EQ(table.directory('c'), fs::path("/home/ann"));
    EXPECT_EQ(table.directory('E'), fs::path("/opt/pagers"));
    EXPECT_FALSE(table.mapped('B'));
    EXPECT_FALSE(table.mapped('Z'));
    // A character that is no letter is answered as unmapped.
    EXPECT_FALSE(table.mapped(':'));
    EXPECT_TRUE(table.refused().empty());
}

TEST(DriveTableTest, TheVariableReplacesLettersAndKeepsWhatItCannotUse) {
    // The entries for C and A override the two directories given before them, and Z is added. The
    // empty piece between the two semicolons is skipped silently. X has no equals sign, Y names a
    // relative path, Q names nothing and 5 is no letter: these four map nothing and are kept word
    // for word, in their order, for refused().
    const TDriveTable drives("/media/diskette", "/home/ann",
                             "C=/srv/c;;A=/mnt/a;X;Y=relative;Q=;5=/x;Z=/z");
    EXPECT_EQ(drives.directory('C'), fs::path("/srv/c"));
    EXPECT_EQ(drives.directory('A'), fs::path("/mnt/a"));
    EXPECT_EQ(drives.directory('Z'), fs::path("/z"));
    EXPECT_FALSE(drives.mapped('Y'));
    EXPECT_FALSE(drives.mapped('Q'));
    EXPECT_EQ(drives.refused(), (std::vector<std::string>{"X", "Y=relative", "Q=", "5=/x"}));
}

TEST(DriveTableTest, WithoutAHomeDirectoryCIsInvalid) {
    // An empty home leaves C unmapped, so a path on it is refused instead of landing at the root
    // of the file system. A is not affected.
    const TDriveTable drives("/media/diskette", "");
    fs::path host;
    EXPECT_EQ(drives.resolve("C:\\VORPAGER", host), TDriveTable::invalidDrive);
    EXPECT_EQ(drives.resolve("A:\\ZYRA1.DAT", host), TDriveTable::resolved);
}

TEST(DriveTableTest, FromTheEnvironment) {
    ::setenv("HOME", "/home/zed", 1);
    ::setenv(TDriveTable::variable, "D=/media/stick", 1);
    // The environment is read while the table is built: the variable is unset right afterwards,
    // and D still has its directory.
    const TDriveTable drives = TDriveTable::fromEnvironment("/media/diskette");
    ::unsetenv(TDriveTable::variable);
    EXPECT_EQ(drives.directory('A'), fs::path("/media/diskette"));
    EXPECT_EQ(drives.directory('C'), fs::path("/home/zed"));
    EXPECT_EQ(drives.directory('D'), fs::path("/media/stick"));
}

} // namespace
