// RUNIT.EXE's command line: what it may start, and where.
#include "install/runit/TRunitCommand.h"
#include "platform/dos/TDriveTable.h"
#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunitCase {
    const char* name;
    std::vector<const char*> arguments; // after RUNIT.EXE
    bool accepted;
    // Searched for as a substring, and read only when the row is refused; accepted rows leave it
    // empty.
    const char* error; // part of the reason given
};

void PrintTo(const RunitCase& c, std::ostream* os) {
    *os << c.name;
}

class RunitCommand : public testing::TestWithParam<RunitCase> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vprunit.XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and is the directory's name afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "home" / "VORPAGER");
        // Written by a stream, so it has no execute permission: parse accepts a regular file
        // without asking for that.
        std::ofstream(root / "home" / "VORPAGER" / "VORPAGER.EXE") << "program";
        // Lies one level above VORPAGER, so "../OTHER" would reach a real file. Its refusal must
        // then come from the form of the name and not from a file that is absent.
        std::ofstream(root / "home" / "OTHER") << "x";
        drives = dos::TDriveTable(root / "diskette", root / "home");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    dos::TDriveTable drives;
};

TEST_P(RunitCommand, AcceptsOnlyAProgramFileInAPlaceOnTheDrive) {
    const RunitCase& c = GetParam();
    std::vector<const char*> argv{"RUNIT.EXE"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // Counted before the closing null is added, as main receives it: an accepted row has argc 4
    // and a fifth, null element.
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    TRunitCommand command;
    std::string error;
    EXPECT_EQ(TRunitCommand::parse(argc, argv.data(), drives, command, error), c.accepted);
    if (c.accepted) {
        // Both paths carry the spelling on the disk even when the row says "vorpager.exe" and
        // "\\VORPAGER\\", so the lookup ignores case and drops the last backslash.
        EXPECT_EQ(command.directory, root / "home" / "VORPAGER");
        EXPECT_EQ(command.program, root / "home" / "VORPAGER" / "VORPAGER.EXE");
        // The name, by contrast, stays as it was typed, "vorpager.exe" in the second row.
        EXPECT_EQ(command.name, c.arguments[0]);
    } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunitCommand,
    testing::Values(
        RunitCase{"as the installer starts it", {"VORPAGER.EXE", "C", "\\VORPAGER"}, true, ""},
        RunitCase{"name in another case", {"vorpager.exe", "c", "\\VORPAGER\\"}, true, ""},
        RunitCase{"too few arguments", {"VORPAGER.EXE", "C"}, false, "usage"},
        RunitCase{"too many arguments", {"VORPAGER.EXE", "C", "\\VORPAGER", "x"}, false, "usage"},
        RunitCase{"a path as the program", {"../OTHER", "C", "\\VORPAGER"}, false, "file name"},
        RunitCase{"an absolute program", {"/bin/sh", "C", "\\VORPAGER"}, false, "file name"},
        RunitCase{
            "a DOS path as the program", {"..\\OTHER", "C", "\\VORPAGER"}, false, "file name"},
        RunitCase{
            "two letters as the drive", {"VORPAGER.EXE", "CD", "\\VORPAGER"}, false, "one letter"},
        RunitCase{"an unmapped drive", {"VORPAGER.EXE", "E", "\\VORPAGER"}, false, "not mapped"},
        RunitCase{
            "a parent directory", {"VORPAGER.EXE", "C", "\\VORPAGER\\..\\.."}, false, "parent"},
        RunitCase{"no such program there", {"OTHER.EXE", "C", "\\VORPAGER"}, false, "no OTHER.EXE"},
        RunitCase{"a folder as the program", {"VORPAGER", "C", "\\"}, false, "no VORPAGER"}),
    TNamedParam());

} // namespace
