#include "platform/dos/DosFiles.h"
#include "platform/dos/PrivateAppend.h"
#include "tests/support/InChildWithin.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

class DosFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array; afterwards it
        // holds the name of the directory made.
        char pattern[] = "/tmp/dosfiles.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    std::string readFile(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

} // namespace

TEST_F(DosFilesTest, FindsCompanionFilesWhateverTheirCase) {
    writeFile(dir / "VORPAGER.INI", "x");
    // The result carries the spelling found on disk, not the one asked for, since only that one
    // opens on a case-sensitive file system.
    EXPECT_EQ(dos::findCaseInsensitive(dir, "Vorpager.ini"), dir / "VORPAGER.INI");
    // A missing file is named as asked, in that directory.
    EXPECT_EQ(dos::findCaseInsensitive(dir, "Vorpager.hlp"), dir / "Vorpager.hlp");
    // An exact match wins over a case-insensitive one.
    writeFile(dir / "Vorpager.ini", "y");
    EXPECT_EQ(dos::findCaseInsensitive(dir, "Vorpager.ini"), dir / "Vorpager.ini");
}

TEST_F(DosFilesTest, ReadOnlyIsTheAbsenceOfWriteBits) {
    const fs::path f = dir / "a.cpg";
    writeFile(f, "x");
    EXPECT_FALSE(dos::isReadOnly(f));
    ASSERT_TRUE(dos::setReadOnly(f, true));
    EXPECT_TRUE(dos::isReadOnly(f));
    // Checked on the file system as well, so that setReadOnly and isReadOnly cannot pass merely by
    // agreeing with each other.
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::owner_write, fs::perms::none);
    ASSERT_TRUE(dos::setReadOnly(f, false));
    EXPECT_FALSE(dos::isReadOnly(f));
    // A missing file is reported as not read-only, so false does not prove that the file exists.
    EXPECT_FALSE(dos::isReadOnly(dir / "missing"));
}

TEST_F(DosFilesTest, AtomicFileReplacesOnlyOnCommit) {
    const fs::path f = dir / "Vorpager.cfg";
    writeFile(f, "old");
    {
        // The inner scope matters: the destructor runs at its closing brace, and the checks after
        // it look at what an abandoned write leaves behind.
        dos::TAtomicFile out(f);
        ASSERT_TRUE(out.isOpen());
        out.write("half written");
        // no commit: as if the write had failed part way
    }
    EXPECT_EQ(readFile(f), "old");
    // Counts the directory entries: just the target is left, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    {
        dos::TAtomicFile out(f, 0600);
        out.write("new");
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(readFile(f), "new");
    // All permission bits are compared, so any group or other bit kept from the old file would
    // fail here.
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DosFilesTest, HiddenIsDroppedWhereTheFileSystemHasNone) {
    const fs::path f = dir / "x";
    writeFile(f, "x");
    // /tmp is not FAT: the attribute cannot be held, and nothing fails.
    EXPECT_FALSE(dos::setHidden(f, true));
    EXPECT_FALSE(dos::isHidden(f));
}

TEST_F(DosFilesTest, CompanionFilesComeFromTheDirectorySet) {
    writeFile(dir / "VORPAGER.SYS", "x");
    EXPECT_EQ(dos::companionFile("vorpager.sys"), fs::path("vorpager.sys"));
    dos::setCompanionDirectory(dir);
    EXPECT_EQ(dos::companionFile("vorpager.sys"), dir / "VORPAGER.SYS");
    // The setting outlives the fixture; left in place it would point later tests at a directory
    // that has been removed.
    dos::setCompanionDirectory({});
    EXPECT_TRUE(dos::companionDirectory().empty());
}

TEST_F(DosFilesTest, WritableDirectoryFollowsTheOwnersWriteBit) {
    EXPECT_TRUE(dos::writableDirectory(dir));
    // Mode 0500. Root could still create files here, so under root this holds only if the bit
    // itself is looked at, not what the process is able to do.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(dos::writableDirectory(dir));
    // Write permission has to come back before the file below can be made and before an ordinary
    // user's TearDown can empty the directory.
    fs::permissions(dir, fs::perms::owner_all);
    writeFile(dir / "file", "x");
    EXPECT_FALSE(dos::writableDirectory(dir / "file"));
    EXPECT_FALSE(dos::writableDirectory(dir / "missing"));
}

TEST_F(DosFilesTest, PrivateDirectoriesAreMadeWith0700WhateverTheUmask) {
    // With a umask of 0 nothing is masked out, so a directory made with 0777 would show up as 0777
    // below.
    const mode_t saved = ::umask(0);
    const fs::path deep = dir / "state" / "vorpager" / "backups";
    EXPECT_TRUE(dos::makePrivateDirectories(deep));
    ::umask(saved);
    for (const fs::path& p : {dir / "state", dir / "state" / "vorpager", deep}) {
        EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_all) << p;
    }
    // What exists stays as it is.
    fs::permissions(dir / "state", fs::perms::owner_all | fs::perms::group_read);
    EXPECT_TRUE(dos::makePrivateDirectories(deep));
    EXPECT_EQ(fs::status(dir / "state").permissions(),
              fs::perms::owner_all | fs::perms::group_read);
    // A file in the way is no directory.
    writeFile(dir / "file", "x");
    EXPECT_FALSE(dos::makePrivateDirectories(dir / "file"));
    EXPECT_FALSE(dos::makePrivateDirectories(dir / "file" / "below"));
}

// A FIFO at the path (planted in /tmp, say) has no reader: an open for writing that waits
// for one would hold the program up for good. It is refused at once instead.
TEST_F(DosFilesTest, PrivateAppendRefusesAFifoWithoutWaitingForAReader) {
    const fs::path fifo = dir / "trace";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The open runs in a child with a time limit, so one that blocks gives an empty result and a
    // failed test instead of a hung run.
    const std::optional<bool> refused = inChildWithin(10, [&] {
        std::string error;
        return dos::openPrivateAppend(fifo, error) < 0 && error == "not a regular file";
    });
    ASSERT_TRUE(refused.has_value()) << "the open waited for a reader";
    EXPECT_TRUE(*refused);
}

TEST_F(DosFilesTest, PrivateAppendCreatesAnOwnerOnlyFileAndAppends) {
    const fs::path file = dir / "log";
    // The first round creates the file and the second finds it there; an open that truncated would
    // leave only the second line.
    for (const char* line : {"one\n", "two\n"}) {
        std::string error;
        const int fd = dos::openPrivateAppend(file, error);
        ASSERT_GE(fd, 0) << error;
        EXPECT_TRUE(dos::appendAll(fd, line));
        ::close(fd);
    }
    EXPECT_EQ(readFile(file), "one\ntwo\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The kernel's protected-symlinks rule holds for every link of a path, not only its last:
// a link to a folder that another user planted in a sticky world-writable folder (/tmp) must
// not lead a write into one of the user's own folders. As root, which the rule binds too.
TEST_F(DosFilesTest, WriteTargetHoldsEveryLinkOfThePathToTheRule) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root to be made";
    }
    constexpr uid_t nobody = 65534;
    const fs::path mine = dir / "mine";
    const fs::path shared = dir / "shared";
    const fs::path open = dir / "open";
    for (const auto& [folder, mode] : {std::pair{mine, 0755}, {shared, 01777}, {open, 0777}}) {
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), static_cast<mode_t>(mode)), 0);
    }
    const auto link = [](const fs::path& to, const fs::path& at, uid_t owner) {
        fs::create_symlink(to, at);
        return ::lchown(at.c_str(), owner, owner) == 0;
    };
    ASSERT_TRUE(link(mine, shared / "planted", nobody));
    ASSERT_TRUE(link("../mine", shared / "relative", nobody));
    ASSERT_TRUE(link(mine, shared / "own", 0));
    ASSERT_TRUE(link(mine, open / "planted", nobody));
    ASSERT_TRUE(link(shared / "planted", mine / "via", 0));

    const fs::path intoMine = fs::weakly_canonical(mine) / "X.CPG";
    struct Case {
        fs::path path;
        bool followed;
    };
    const Case cases[] = {
        {shared / "planted" / "X.CPG", false},
        {shared / "planted" / "missing" / "X.CPG", false},
        {shared / "relative" / "X.CPG", false},
        {mine / "via" / "X.CPG", false},
        {shared / "own" / ".." / "shared" / "planted" / "X.CPG", false},
        {shared / "own" / "X.CPG", true},
        {shared / "own" / "." / "X.CPG", true},
        {open / "planted" / "X.CPG", true},
        {mine / "X.CPG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        fs::path target;
        EXPECT_EQ(dos::writeTarget(c.path, target), c.followed);
        if (c.followed) {
            EXPECT_EQ(target, intoMine);
        }
    }
}
