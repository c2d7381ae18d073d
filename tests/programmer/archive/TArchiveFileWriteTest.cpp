#include "programmer/archive/TArchiveFile.h"

#include "tests/programmer/archive/ArchiveTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace archive_test;

namespace {

class ArchiveWriteTest : public ::testing::Test {
protected:
    // A header, one data record of `bytes` at `address`, the end record; committed.
    uint16_t save(const fs::path& path, const std::vector<uint8_t>& bytes, uint16_t address = 0) {
        TArchiveFile archive("MERIDOTEX");
        uint16_t status = archive.open(path, TArchiveFile::writeMode);
        if (status != 0) {
            return status;
        }
        TByteBuffer record(uint16_t(bytes.size()), 0);
        std::copy(bytes.begin(), bytes.end(), record.data());
        status = archive.writeHeader();
        archive.setRecordType(TArchiveFile::typeData);
        archive.setAddress(address);
        status = status ? status : archive.writeRecord(record, uint16_t(bytes.size()));
        status = status ? status : archive.writeTrailer();
        return status ? status : archive.commit();
    }

    static timespec modificationTime(const fs::path& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mtim;
    }

    static void setOldModificationTime(const fs::path& path) {
        const timespec times[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    static mode_t permissions(const fs::path& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    TempDir dir;
    const std::string oldArchive =
        joinLines({headerLine(), srecLine(1, 0, {1, 2, 3}), endLine(3)}, "\r\n");
};

} // namespace

TEST_F(ArchiveWriteTest, RecordsAreUpperCaseHexWithCrLfAndTheAddressAdvances) {
    const fs::path file = dir / "new.cpg";
    EXPECT_EQ(save(file, std::vector<uint8_t>(16, 0xFF), 0x0010), 0);
    EXPECT_EQ(readFile(file), "S00C00004D455249444F54455842\r\n"
                              "S1130010FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEC\r\n"
                              "S90900205155494C4C4F00\r\n");
}

TEST_F(ArchiveWriteTest, WhatIsWrittenReadsBack) {
    const fs::path file = dir / "round.cpg";
    std::vector<uint8_t> bytes;
    for (int i = 0; i < TArchiveFile::maxRecordBytes; ++i) {
        bytes.push_back(uint8_t(i * 37 + 11));
    }
    ASSERT_EQ(save(file, bytes, 0xFFF0), 0);
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::readMode), 0);
    TByteBuffer record(256, 0);
    uint16_t n = 0;
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.address(), 0xFFF0);
    ASSERT_EQ(n, bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.data()));
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.recordType(), TArchiveFile::typeEnd);
    EXPECT_EQ(archive.address(), uint16_t(0xFFF0 + bytes.size())); // wrapped past 0xFFFF
}

TEST_F(ArchiveWriteTest, RecordsTheReaderCouldNotHoldAreRefused) {
    const fs::path file = dir / "big.cpg";
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::writeMode), 0);
    const TByteBuffer big(200, 0);
    const TByteBuffer small(4, 0);
    EXPECT_EQ(archive.writeRecord(big, TArchiveFile::maxRecordBytes + 1), 3);
    EXPECT_EQ(archive.writeRecord(small, 5), 3);
    EXPECT_EQ(archive.address(), 0);
    EXPECT_EQ(archive.writeRecord(big, TArchiveFile::maxRecordBytes), 0);
}

TEST_F(ArchiveWriteTest, AReadOnlyFileIsRefusedBeforeAnythingIsCreated) {
    const fs::path file = dir / "locked.cpg";
    writeFile(file, oldArchive);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    setOldModificationTime(file);
    const timespec before = modificationTime(file);

    EXPECT_EQ(save(file, {9, 9, 9}), TArchiveFile::readOnly);
    EXPECT_EQ(readFile(file), oldArchive);
    const timespec after = modificationTime(file);
    EXPECT_EQ(after.tv_sec, before.tv_sec);
    EXPECT_EQ(after.tv_nsec, before.tv_nsec);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"locked.cpg"});
    // Reading it works.
    TArchiveFile archive("MERIDOTEX");
    EXPECT_EQ(archive.testFile(file), 0);
}

TEST_F(ArchiveWriteTest, AnyWritePermissionBitMakesAFileWritable) {
    const fs::path file = dir / "group.cpg";
    writeFile(file, oldArchive);
    ASSERT_EQ(::chmod(file.c_str(), 0464), 0);
    EXPECT_EQ(save(file, {9}), 0);
    EXPECT_EQ(permissions(file), mode_t(0464));
}

TEST_F(ArchiveWriteTest, ANewFileIs0644AndAnExistingOneKeepsItsPermissions) {
    const mode_t oldMask = ::umask(077);
    EXPECT_EQ(save(dir / "new.cpg", {1}), 0);
    ::umask(oldMask);
    EXPECT_EQ(permissions(dir / "new.cpg"), mode_t(0644));

    const fs::path own = dir / "own.cpg";
    writeFile(own, oldArchive);
    ASSERT_EQ(::chmod(own.c_str(), 0600), 0);
    EXPECT_EQ(save(own, {1}), 0);
    EXPECT_EQ(permissions(own), mode_t(0600));
}

TEST_F(ArchiveWriteTest, AFileThatIsNoArchiveIsOverwrittenWithoutAQuestion) {
    const fs::path file = dir / "notes.txt";
    writeFile(file, "not an archive\n");
    EXPECT_EQ(save(file, {1, 2}), 0);
    TArchiveFile archive("MERIDOTEX");
    EXPECT_EQ(archive.testFile(file), 0);
}

TEST_F(ArchiveWriteTest, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
    const fs::path target = dir / "real.cpg";
    writeFile(target, oldArchive);
    fs::create_symlink(target, dir / "link.cpg");
    EXPECT_EQ(save(dir / "link.cpg", {7, 7}), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.cpg"));
    EXPECT_NE(readFile(target), oldArchive);
    EXPECT_EQ(readFile(target), readFile(dir / "link.cpg"));
}

TEST_F(ArchiveWriteTest, WhatIsNoRegularFileIsNeverReplaced) {
    const fs::path fifo = dir / "fifo.cpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir / "folder.cpg");
    EXPECT_EQ(save(fifo, {1}), TArchiveFile::cannotOpen);
    EXPECT_EQ(save(dir / "folder.cpg", {1}), TArchiveFile::cannotOpen);
    EXPECT_EQ(save(dir / "no-such-folder" / "a.cpg", {1}), TArchiveFile::cannotOpen);
    EXPECT_EQ(save(fs::path(), {1}), TArchiveFile::cannotOpen);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir / "folder.cpg"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"fifo.cpg", "folder.cpg"}));
}

TEST_F(ArchiveWriteTest, AWriteThatIsNotCommittedChangesNothing) {
    const fs::path file = dir / "keep.cpg";
    writeFile(file, oldArchive);
    {
        TArchiveFile archive("MERIDOTEX");
        ASSERT_EQ(archive.open(file, TArchiveFile::writeMode), 0);
        ASSERT_EQ(archive.writeHeader(), 0);
        archive.close();
        EXPECT_EQ(archive.commit(), TArchiveFile::cannotOpen);
    }
    EXPECT_EQ(readFile(file), oldArchive);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"keep.cpg"});
}

TEST_F(ArchiveWriteTest, AFailedWriteIsAnErrorAndLeavesTheOldFile) {
    const fs::path file = dir / "full.cpg";
    // The new archive has 98 bytes: header 30, data record 44, end record 24. A file cannot
    // grow past the limit, as on a full disk: at 40 the data record fails when the end record
    // is placed, at 80 the end record fails when the file is committed.
    for (const rlim_t room : {rlim_t(40), rlim_t(80)}) {
        writeFile(file, oldArchive);
        uint16_t status = 0;
        {
            FileSizeLimit limit(room);
            status = save(file, std::vector<uint8_t>(16, 0xAA));
        }
        EXPECT_EQ(status, TArchiveFile::cannotOpen) << room;
        EXPECT_EQ(readFile(file), oldArchive) << room;
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"full.cpg"}) << room;
    }
}

TEST_F(ArchiveWriteTest, AFailedRenameIsAnError) {
    const fs::path file = dir / "moved.cpg";
    writeFile(file, oldArchive);
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::writeMode), 0);
    ASSERT_EQ(archive.writeHeader(), 0);
    ASSERT_EQ(archive.writeTrailer(), 0);
    // Something else puts a folder in the file's place meanwhile.
    fs::remove(file);
    fs::create_directory(file);
    fs::create_directory(file / "inside");
    EXPECT_EQ(archive.commit(), TArchiveFile::cannotOpen);
    EXPECT_FALSE(archive.isOpen());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"moved.cpg"});
}

TEST_F(ArchiveWriteTest, AFolderTheUserCannotWriteToFailsTheSaveAndKeepsTheFile) {
    const fs::path file = dir / "kept.cpg";
    writeFile(file, oldArchive);
    // The file itself is writable for the user; only the folder is not.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const int status = runUnprivileged([&] {
        TArchiveFile archive("MERIDOTEX");
        return int(archive.open(file, TArchiveFile::writeMode));
    });
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(status, TArchiveFile::cannotOpen);
    EXPECT_EQ(readFile(file), oldArchive);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"kept.cpg"});
}
