/*
 * Checks that a backup of a pager's codeplug can be loaded again, is named by time and serial
 * number, stays private to its owner, and fails with a status when its folder cannot be used. Each
 * test works in a temporary folder of its own with a fixed time, so the expected paths can be
 * written out. save answers 0 or an error status, and lastPath tells where the file went.
 */
#include "programmer/pager/service/TPagerBackup.h"

#include "programmer/archive/file/TArchiveImage.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TPagerBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "backup-XXXXXX";
        // mkdtemp replaces the X's in the string itself, so the folder's real name is known only
        // after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The serial number fills bytes 92 to 101; copying exactly ten characters leaves out the
        // literal's closing zero.
        std::memcpy(image.data() + 92, "0012345678", 10);
        image[0] = ',';
        image[200] = 0x42;
    }
    void TearDown() override {
        std::error_code ec;
        // The owner's rights come back first, since without them the folder could not be emptied.
        // The error code keeps a failed clean-up from throwing.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    TByteBuffer image{256, 0x11};
    // 2026-12-22 10:15:30 in the local time zone.
    std::time_t when = [] {
        // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026. A tm_isdst
        // of -1 lets mktime work out daylight saving time.
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 11;
        t.tm_mday = 22;
        t.tm_hour = 10;
        t.tm_min = 15;
        t.tm_sec = 30;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }();
};

} // namespace

TEST_F(TPagerBackupTest, KeepsTheCodeplugAsALoadableArchiveNamedByTimeAndSerial) {
    TPagerBackup backup(dir / "backups");
    ASSERT_EQ(backup.save(image, when), 0);
    EXPECT_EQ(backup.lastPath(), dir / "backups" / "20261222-101530-0012345678.cpg");
    EXPECT_EQ(fs::status(dir / "backups").permissions() & fs::perms::all, fs::perms::owner_all);

    TArchiveFile archive("MERIDOTEX");
    TByteBuffer loaded(256, 0);
    ASSERT_EQ(TArchiveImage::read(archive, backup.lastPath(), loaded), 0);
    EXPECT_EQ(std::memcmp(loaded.data(), image.data(), 256), 0);

    // A second backup in the same second does not replace the first.
    ASSERT_EQ(backup.save(image, when), 0);
    EXPECT_EQ(backup.lastPath(), dir / "backups" / "20261222-101530-0012345678-2.cpg");
    EXPECT_TRUE(fs::exists(dir / "backups" / "20261222-101530-0012345678.cpg"));
}

namespace {

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // 07777 keeps the set-id and sticky bits too, so a stray one fails the comparison. If stat
    // fails, the zeroed struct gives mode 0, which matches no expected mode.
    return st.st_mode & 07777;
}

} // namespace

// The backup holds the pager's download password: 0600 in a 0700 folder, whatever the umask.
TEST_F(TPagerBackupTest, BackupsArePrivateWhateverTheUmask) {
    // A umask of 0 takes nothing away, while 0277 strips even the owner's write bit: a folder
    // created with 0700 would end up 0500. The mode therefore cannot rest on creation alone.
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        const fs::path folder = dir / ("backups-" + std::to_string(mask));
        const mode_t old = ::umask(mask);
        TPagerBackup backup(folder);
        // The umask belongs to the whole process, so the status is kept and the old umask restored
        // before an ASSERT can leave the test.
        const uint16_t status = backup.save(image, when);
        ::umask(old);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(modeOf(folder), mode_t(0700));
        EXPECT_EQ(modeOf(backup.lastPath()), mode_t(0600));
    }
}

TEST_F(TPagerBackupTest, AFolderOthersCanReadIsMadePrivateBeforeABackupGoesIn) {
    const fs::path folder = dir / "backups";
    fs::create_directory(folder);
    { std::ofstream(folder / "older.cpg") << "x"; }
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    TPagerBackup backup(folder);
    ASSERT_EQ(backup.save(image, when), 0);
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(modeOf(backup.lastPath()), mode_t(0600));
    EXPECT_TRUE(fs::exists(folder / "older.cpg"));
}

TEST_F(TPagerBackupTest, AFolderThatCannotBeMadePrivateIsNotWrittenTo) {
    // Another user's open folder, as seen by an unprivileged programmer.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a folder of another user";
    }
    const fs::path folder = dir / "backups";
    fs::create_directory(folder);
    // mkdtemp makes the outer folder 0700, so it has to be opened for the other user to reach the
    // inner one. That one is writable by all, but only its owner or root may change its mode.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    // The rights are given up in a child process, because the test itself must stay root for the
    // remaining checks and the clean-up.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(99);
        }
        TPagerBackup backup(folder);
        ::_exit(backup.save(image, when));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), TArchiveFile::cannotOpen);
    EXPECT_EQ(modeOf(folder), mode_t(0777));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(TPagerBackupTest, TheSerialNumberCannotSteerThePath) {
    // These are exactly ten bytes: dots, slashes, one letter and two unprintable bytes. Only the
    // letter may reach the file name.
    std::memcpy(image.data() + 92, "../../x/\x01\xFF", 10);
    EXPECT_EQ(TPagerBackup::serialPart(image), "x");
    std::memset(image.data() + 92, 0xFF, 10);
    EXPECT_EQ(TPagerBackup::serialPart(image), "unknown");
    TPagerBackup backup(dir);
    ASSERT_EQ(backup.save(image, when), 0);
    EXPECT_EQ(backup.lastPath().parent_path(), dir);
}

TEST_F(TPagerBackupTest, AFolderThatCannotBeMadeIsAnError) {
    // A file where the folder should be: nothing can be written, whoever runs the test.
    const fs::path blocker = dir / "backups";
    { std::ofstream(blocker) << "x"; }
    // The parent of the wanted folder is a regular file, so creating the folder fails even for
    // root, whom permission bits would not stop.
    TPagerBackup backup(blocker / "inner");
    EXPECT_EQ(backup.save(image, when), TArchiveFile::cannotOpen);
    EXPECT_TRUE(backup.lastPath().empty());
}
