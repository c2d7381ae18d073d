// The Installation window: the pre-check of the source files and the free space, and what it
// shows when it has copied.
#include "install/InstallCodes.h"
#include "install/InstallFileTable.h"
#include "install/TInstallWindow.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "tests/install/TInstallFixture.h"
#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The free space the window is told about. fixedFreeSpace receives only a path, so its answer has
// to come from a variable outside the test; set it before the window checks the room.
dos::TFreeBlocks freeRoom;
dos::TFreeBlocks fixedFreeSpace(const fs::path&) {
    return freeRoom;
}

class InstallWindowTest : public TInstallFixture {
protected:
    void SetUp() override {
        makeApp();
        // These tests go straight to the window without checkParameters, which otherwise makes the
        // destination folder.
        fs::create_directories(home / "VORPAGER");
        parameters = TInstallParameters::fromStartPath("A:\\");
    }
    // Sums the bytes as first written, not the rounded blocks, so it equals the room needed only
    // with a block size of 1.
    std::uintmax_t totalSize() const {
        std::uintmax_t total = 0;
        for (const TInstallFile& row : installFiles) {
            total += contents(row.source).size();
        }
        return total;
    }

    TInstallParameters parameters;
};

struct SpaceCase {
    const char* name;
    const char* missing; // a source file taken away, or null
    std::uint64_t block; // the block size of the destination's file system; 0: unknown
    std::int64_t spare;  // free blocks beyond those of the sizes up to a missing file
    int expected;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const SpaceCase& c, std::ostream* os) {
    *os << c.name;
}

class InstallWindowSpace : public InstallWindowTest,
                           public testing::WithParamInterface<SpaceCase> {};

// Works out the blocks needed independently of the window, then offers that number plus spare.
// With blocks of 4096, the 5000 bytes of ZYRA1.DAT take two and the other files one each: five in
// all, so a spare of -1 offers four.
TEST_P(InstallWindowSpace, CountsTheSourcesInWholeBlocksAndComparesWithTheRoom) {
    const SpaceCase& c = GetParam();
    std::int64_t needed = 0;
    for (const TInstallFile& row : installFiles) {
        if (c.missing != nullptr && std::string(row.source) == c.missing) {
            fs::remove(diskette(row.source));
            // Counting stops at the missing file, so spare is measured against the files before
            // it. With ZYRA3.DAT missing and blocks of 4096, three are needed; a spare of -1
            // offers two, and the lack of room is the answer.
            break;
        }
        const auto size = static_cast<std::int64_t>(contents(row.source).size());
        // Adding block - 1 before dividing rounds up: (650 + 4095) / 4096 is 1. The unknown block
        // size 0 is kept away from the division.
        needed += c.block == 0 ? 0
                               : (size + static_cast<std::int64_t>(c.block) - 1) /
                                     static_cast<std::int64_t>(c.block);
    }
    freeRoom = dos::TFreeBlocks{c.block, static_cast<std::uint64_t>(needed + c.spare)};
    TInstallWindow window(parameters, drives, &fixedFreeSpace);
    EXPECT_EQ(window.checkSpace(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallWindowSpace,
    testing::Values(SpaceCase{"room to spare", nullptr, 1, 1, icSuccess},
                    SpaceCase{"exactly the room", nullptr, 1, 0, icSuccess},
                    SpaceCase{"one byte short", nullptr, 1, -1, icNoDiskSpace},
                    // Each small file takes a whole block of 4096 bytes, though the four
                    // together hold far fewer bytes than one block.
                    SpaceCase{"a block for each file", nullptr, 4096, 0, icSuccess},
                    SpaceCase{"one block short", nullptr, 4096, -1, icNoDiskSpace},
                    SpaceCase{"first file missing", "ZYRA1.DAT", 1, 100, icInvalidFile},
                    SpaceCase{"third file missing", "ZYRA3.DAT", 1, 0, icInvalidFile},
                    // Too little room for the files before the missing one wins.
                    SpaceCase{"missing and short", "ZYRA3.DAT", 4096, -1, icNoDiskSpace},
                    SpaceCase{"free space unknown", nullptr, 0, 1000000, icNoDiskSpace}),
    TNamedParam());

// The name exists but is no regular file, so a check for existence alone would not be enough.
TEST_F(InstallWindowTest, ASourceThatIsAFolderIsInvalid) {
    fs::remove(diskette("ZYRA2.DAT"));
    fs::create_directory(diskette("ZYRA2.DAT"));
    TInstallWindow window(parameters, drives);
    EXPECT_EQ(window.checkSpace(), icInvalidFile);
}

TEST_F(InstallWindowTest, ShowsTheLastFileDoneAndAnswersSuccess) {
    // Made with new because it is inserted into the desktop; TView::destroy releases it once its
    // text and the screen have been compared.
    auto* window = new TInstallWindow(parameters, drives);
    TProgram::deskTop->insert(window);
    EXPECT_EQ(window->execute(), icSuccess);
    EXPECT_EQ(window->progressText(),
              "\x03 *** INSTALLING *** \n\n\n\x03 Copying file C:\\VORPAGER\\VORPAGER.SYS\n\n\n"
              "\x03 100% Done ");
    EXPECT_TRUE(h.matchesGolden("install-window"));
    TView::destroy(window);
    EXPECT_EQ(fs::file_size(installed("VORPAGER.EXE")), contents("ZYRA1.DAT").size());
}

TEST_F(InstallWindowTest, WithTooLittleRoomItCopiesNothing) {
    // One byte short of the total, with blocks of one byte so that no rounding comes in.
    freeRoom = dos::TFreeBlocks{1, totalSize() - 1};
    TInstallWindow window(parameters, drives, &fixedFreeSpace);
    // checkSpace is not called first: execute makes the check itself and stops before any progress
    // text is set.
    EXPECT_EQ(window.execute(), icNoDiskSpace);
    EXPECT_TRUE(fs::is_empty(home / "VORPAGER"));
    EXPECT_EQ(window.progressText(), "");
}

} // namespace
