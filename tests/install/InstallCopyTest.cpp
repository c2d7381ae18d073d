// Copying one file of the table: the percentages shown, the attributes, and what is left when
// the source cannot be read or the destination cannot be written.
#include "install/InstallCopy.h"
#include "install/InstallFileTable.h"
#include "tests/support/InSmallFileSystem.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder of its own and runs copyInstallFile through copy(), which
// records the percentages reported. A test writes a source and usually an old destination, copies,
// then looks at three things: the result code, the percentages in shown, and what the folder holds
// afterwards.
class InstallCopyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()) << "no temporary folder"; }
    void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The permission bits with set-id and sticky, without the file type. A file that cannot be
    // examined gives 0, which matches none of the modes expected below.
    unsigned modeOf(const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    // Everything in the folder but the files named.
    std::vector<std::string> others(std::initializer_list<const char*> names) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // Keeps only names the test did not list, so an empty answer means the copy left no
            // temporary file beside the expected ones.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                found.push_back(name);
            }
        }
        return found;
    }
    TCopyResult copy(const fs::path& source, const fs::path& destination, const TInstallFile& row) {
        // Starts afresh, so that a test copying several times sees the percentages of its last
        // copy only.
        shown.clear();
        return copyInstallFile(source, destination, row, [&](int p) { shown.push_back(p); });
    }

    // Must stay declared before dir: members are initialised in order of declaration, and dir
    // takes its path from this one.
    TTempDir temp_{"vpcopy"};
    const fs::path dir = temp_.path();
    std::vector<int> shown;
};

TEST_F(InstallCopyTest, EveryPercentageFromZeroOnceAndAHundredAtTheEnd) {
    // 307200 bytes make 300 pieces, so three pieces go to each percentage; repeats must be held
    // back for the count of 101 to come out.
    write(dir / "ZYRA1.DAT", std::string(300 * 1024, 'x'));
    ASSERT_EQ(copy(dir / "ZYRA1.DAT", dir / "VORPAGER.EXE", installFiles[0]), TCopyResult::copied);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 100);
    // The bound i + 1 < size leaves the last entry out of the comparison; it is checked above to
    // be 100. The count of 101 below then rules out a second 100.
    for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
        EXPECT_GT(shown[i], shown[i - 1]) << i;
    }
    // 300 pieces of 1024 bytes: every whole percentage comes up.
    EXPECT_EQ(shown.size(), 101u);
    EXPECT_EQ(read(dir / "VORPAGER.EXE"), std::string(300 * 1024, 'x'));
}

TEST_F(InstallCopyTest, AnEmptySourceShowsAHundredAtOnce) {
    write(dir / "ZYRA3.DAT", "");
    ASSERT_EQ(copy(dir / "ZYRA3.DAT", dir / "VORPAGER.INI", installFiles[2]), TCopyResult::copied);
    // There is no leading 0 here, unlike a file with bytes in it: the list is exactly one 100.
    EXPECT_EQ(shown, std::vector<int>{100});
    EXPECT_TRUE(fs::exists(dir / "VORPAGER.INI"));
    EXPECT_EQ(fs::file_size(dir / "VORPAGER.INI"), 0u);
}

TEST_F(InstallCopyTest, AttributesFollowTheRowAndReadOnlyFilesAreReplaced) {
    // The mask 027 takes write from the group and everything from others, so the modes below show
    // that the copy respects it: 0777 becomes 0750, 0666 becomes 0640 and 0444 becomes 0440.
    const mode_t saved = ::umask(027);
    for (const TInstallFile& row : installFiles) {
        write(dir / row.source, row.source);
        // Skips the first character of the row's destination, which leaves the bare file name to
        // join to the folder.
        const fs::path target = dir / (row.destination + 1);
        write(target, "old");
        // Without owner write, an ordinary user cannot simply open the old file and overwrite it,
        // so the copy has to replace it.
        fs::permissions(target, fs::perms::owner_read);
        // EXPECT rather than ASSERT, because an early return would leave the changed umask to the
        // tests that follow.
        EXPECT_EQ(copy(dir / row.source, target, row), TCopyResult::copied) << row.source;
        EXPECT_EQ(read(target), row.source);
    }
    ::umask(saved);
    EXPECT_EQ(modeOf(dir / "VORPAGER.EXE"), 0750u);
    EXPECT_EQ(modeOf(dir / "VORPAGER.HLP"), 0440u);
    EXPECT_EQ(modeOf(dir / "VORPAGER.INI"), 0640u);
    EXPECT_EQ(modeOf(dir / "VORPAGER.SYS"), 0440u);
}

TEST_F(InstallCopyTest, ASourceThatCannotBeReadLeavesTheOldFile) {
    // A regular file by its status, whose reading fails at once.
    fs::create_symlink("/proc/self/mem", dir / "ZYRA3.DAT");
    write(dir / "VORPAGER.INI", "old codeplug");
    EXPECT_EQ(copy(dir / "ZYRA3.DAT", dir / "VORPAGER.INI", installFiles[2]), TCopyResult::failed);
    EXPECT_EQ(read(dir / "VORPAGER.INI"), "old codeplug");
    EXPECT_EQ(others({"ZYRA3.DAT", "VORPAGER.INI"}), std::vector<std::string>{});
    // A source that does not exist gives the same result as one that opens but cannot be read.
    EXPECT_EQ(copy(dir / "missing", dir / "VORPAGER.INI", installFiles[2]), TCopyResult::failed);
}

TEST_F(InstallCopyTest, ADestinationThatCannotBeWrittenLeavesNoHalfFile) {
    write(dir / "ZYRA1.DAT", std::string(64 * 1024, 'p'));
    write(dir / "VORPAGER.EXE", "old program");
    // A file-size limit stops the write halfway; the signal it would raise is ignored, as
    // the installer ignores it.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 16 KiB against a source of 64 KiB. Only the soft limit is lowered, so the process may raise
    // it again afterwards without special rights.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and judged only after the limit and the signal handler are back, since
    // both hold for the whole process, the test's own output included.
    const TCopyResult copied = copy(dir / "ZYRA1.DAT", dir / "VORPAGER.EXE", installFiles[0]);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    EXPECT_EQ(copied, TCopyResult::failed); // a file-size limit is no lack of room
    // It got going, and never said it was done.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 100), 0);
    EXPECT_EQ(read(dir / "VORPAGER.EXE"), "old program");
    EXPECT_EQ(others({"ZYRA1.DAT", "VORPAGER.EXE"}), std::vector<std::string>{});
}

TEST_F(InstallCopyTest, AFolderInTheWayIsNotReplaced) {
    write(dir / "ZYRA2.DAT", "help");
    fs::create_directory(dir / "VORPAGER.HLP");
    // The result must be a failure even though the folder is empty and could have been removed to
    // make way; the check after it finds no temporary file either.
    EXPECT_EQ(copy(dir / "ZYRA2.DAT", dir / "VORPAGER.HLP", installFiles[1]), TCopyResult::failed);
    EXPECT_TRUE(fs::is_directory(dir / "VORPAGER.HLP"));
    EXPECT_EQ(others({"ZYRA2.DAT", "VORPAGER.HLP"}), std::vector<std::string>{});
}

// A file system that runs full during the copy: said as a lack of room, and the temporary
// file goes again, leaving the old file as it was.
TEST_F(InstallCopyTest, AFullFileSystemIsNoRoomAndLeavesNoPartOfTheFile) {
    // The source lies outside the small file system, so its 64 KiB take none of the 16 KiB there.
    write(dir / "ZYRA1.DAT", std::string(64 * 1024, 'p'));
    const fs::path small = dir / "small";
    fs::create_directory(small);
    // 0: as expected; 1 to 4: what went wrong, checked in the child.
    std::string why;
    // The checks inside report through the returned number alone, which the parent turns into a
    // message. The copy calls copyInstallFile directly with a list of its own instead of using
    // shown.
    const std::optional<int> code = inSmallFileSystem(
        small, "size=16k",
        [&] {
            write(small / "VORPAGER.EXE", "old program");
            std::vector<int> seen;
            const TCopyResult result =
                copyInstallFile(dir / "ZYRA1.DAT", small / "VORPAGER.EXE", installFiles[0],
                                [&](int p) { seen.push_back(p); });
            if (result != TCopyResult::noSpace) {
                return 1;
            }
            // Some progress must have been reported before the room ran out, but never 100, which
            // would claim a finished file.
            if (seen.empty() || std::count(seen.begin(), seen.end(), 100) != 0) {
                return 2;
            }
            if (read(small / "VORPAGER.EXE") != "old program") {
                return 3;
            }
            // Exactly one entry may remain, the old VORPAGER.EXE; a temporary file left behind
            // would make it two.
            return std::distance(fs::directory_iterator(small), fs::directory_iterator()) == 1 ? 0
                                                                                               : 4;
        },
        why);
    // No value means the small file system could not be used here, so the test is skipped with the
    // reason rather than failed.
    if (!code) {
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(*code, 0) << "1: not said as no room, 2: the percentages, 3: the old file, "
                           "4: something left beside it";
}

} // namespace
