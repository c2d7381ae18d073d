/*
 * Saves a 256-byte codeplug as a backup archive and checks the file's name, its folder's
 * permissions and that it reads back byte for byte. The name is built from the time and from the
 * serial number inside the image, so the tests also feed in serial bytes that would be harmful in
 * a path. Each test has a temporary folder of its own and passes one fixed local time, which is
 * why the expected names can be spelled out.
 */
#include "programmer/pager/TPagerBackup.h"

#include "programmer/archive/TArchiveImage.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TPagerBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "backup-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The serial number takes bytes 92 to 101, ten characters with no terminating zero.
        std::memcpy(image.data() + 92, "0012345678", 10);
        image[0] = ',';
        image[200] = 0x42;
    }
    void TearDown() override {
        std::error_code ec;
        // Removing a folder's contents needs the owner's rights on it, so they are restored first.
        // The error code keeps a failed clean-up from throwing.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    TByteBuffer image{256, 0x11};
    // 2026-12-22 10:15:30 in the local time zone.
    std::time_t when = [] {
        std::tm t{};
        // Years count from 1900 and months from 0, so 126 and 11 mean December 2026.
        t.tm_year = 126;
        t.tm_mon = 11;
        t.tm_mday = 22;
        t.tm_hour = 10;
        t.tm_min = 15;
        t.tm_sec = 30;
        // With -1 mktime works out daylight saving itself, so the local time stays 10:15:30 in
        // whatever zone the test runs.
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

TEST_F(TPagerBackupTest, TheSerialNumberCannotSteerThePath) {
    // Exactly ten bytes; only the x may reach the file name.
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
    TPagerBackup backup(blocker / "inner");
    EXPECT_EQ(backup.save(image, when), TArchiveFile::cannotOpen);
    EXPECT_TRUE(backup.lastPath().empty());
}
