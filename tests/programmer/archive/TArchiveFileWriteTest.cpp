/*
 * Exercises saving archives through TArchiveFile: the text of the records, the permissions of the
 * resulting file, links in the path, and failures part-way. The fixture's save() runs the whole
 * sequence of open, header, data record, end record and commit, and keeps the cause next to the
 * status it returns. Tests that need to stop half-way or step in between drive the archive
 * themselves. Failure tests compare the folder's listing and the old file's content as well as the
 * status, so a leftover temporary file or a half-replaced archive fails them too. PlantedLinkTest
 * adds links owned by other users and is skipped unless run as root.
 */
#include "programmer/archive/file/TArchiveFile.h"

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
        // The archive is local, so on an early failure it is destroyed without a commit before the
        // test looks at the folder.
        TArchiveFile archive("MERIDOTEX");
        uint16_t status = archive.open(path, TArchiveFile::writeMode);
        // Taken here for the early return, and again at the end, since a later step may fail for
        // another reason.
        cause = archive.cause();
        if (status != 0) {
            return status;
        }
        TByteBuffer record(uint16_t(bytes.size()), 0);
        std::copy(bytes.begin(), bytes.end(), record.data());
        status = archive.writeHeader();
        archive.setRecordType(TArchiveFile::typeData);
        archive.setAddress(address);
        // Once a step has failed, the following ones are skipped and the first status is returned.
        // In particular, commit is not reached after a failed record, so the old file is not
        // replaced by a partial archive.
        status = status ? status : archive.writeRecord(record, uint16_t(bytes.size()));
        status = status ? status : archive.writeTrailer();
        status = status ? status : archive.commit();
        cause = archive.cause();
        return status;
    }

    static timespec modificationTime(const fs::path& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mtim;
    }

    // Puts the file's times far in the past. If the file had just been written, a rewrite within
    // the same clock tick could leave an equal time and go unnoticed.
    static void setOldModificationTime(const fs::path& path) {
        const timespec times[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    static mode_t permissions(const fs::path& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // Drops the file type bits of st_mode and keeps the permissions with the setuid, setgid
        // and sticky bits, so the result can be compared with a plain octal mode.
        return st.st_mode & 07777;
    }

    TempDir dir;
    std::string cause; // of the last save
    // The content that stands for the user's existing file. Its three data bytes start at address
    // 0, so the end record carries address 3.
    const std::string oldArchive =
        joinLines({headerLine(), srecLine(1, 0, {1, 2, 3}), endLine(3)}, "\r\n");
};

} // namespace

TEST_F(ArchiveWriteTest, RecordsAreUpperCaseHexWithCrLfAndTheAddressAdvances) {
    const fs::path file = dir / "new.cpg";
    EXPECT_EQ(save(file, std::vector<uint8_t>(16, 0xFF), 0x0010), 0);
    // Checked by hand: the count 0x13 is 19, for 2 address bytes, 16 data bytes and the checksum.
    // The sum 0x13 + 0x00 + 0x10 + 16 * 0xFF is 0x1013, and the complement of its low byte 0x13 is
    // 0xEC. The end record carries 0x0020, which is 0x0010 plus the 16 bytes written.
    EXPECT_EQ(readFile(file), "S00C00004D455249444F54455842\r\n"
                              "S1130010FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEC\r\n"
                              "S90900205155494C4C4F00\r\n");
}

TEST_F(ArchiveWriteTest, WhatIsWrittenReadsBack) {
    const fs::path file = dir / "round.cpg";
    std::vector<uint8_t> bytes;
    for (int i = 0; i < TArchiveFile::maxRecordBytes; ++i) {
        // As 37 is odd, no value comes twice within 256 bytes, so a lost, swapped or shifted byte
        // shows in the comparison.
        bytes.push_back(uint8_t(i * 37 + 11));
    }
    ASSERT_EQ(save(file, bytes, 0xFFF0), 0);
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::readMode), 0);
    TByteBuffer record(256, 0);
    uint16_t n = 0;
    // The first record handed out is the data record; the header does not come back as a record of
    // its own.
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.address(), 0xFFF0);
    ASSERT_EQ(n, bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.data()));
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.recordType(), TArchiveFile::typeEnd);
    // The sum is cut to 16 bits as the address is: 16 bytes from 0xFFF0 would end at 0x0000, and
    // longer records end above that.
    EXPECT_EQ(archive.address(), uint16_t(0xFFF0 + bytes.size())); // wrapped past 0xFFFF
}

TEST_F(ArchiveWriteTest, RecordsTheReaderCouldNotHoldAreRefused) {
    const fs::path file = dir / "big.cpg";
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::writeMode), 0);
    const TByteBuffer big(200, 0);
    const TByteBuffer small(4, 0);
    EXPECT_EQ(archive.writeRecord(big, TArchiveFile::maxRecordBytes + 1), 3);
    // The count is within the record limit but larger than the 4 bytes the buffer holds, so it
    // would read past the buffer's end.
    EXPECT_EQ(archive.writeRecord(small, 5), 3);
    // A refused record must not move the address, or the next accepted one would leave a gap in
    // the archive.
    EXPECT_EQ(archive.address(), 0);
    // The limit itself is still allowed; one byte more was refused above.
    EXPECT_EQ(archive.writeRecord(big, TArchiveFile::maxRecordBytes), 0);
}

// Replacing a file by renaming needs write permission on the folder, not on the file, so the
// kernel alone would let this save through. The refusal has to come from looking at the file's
// mode, which also makes it hold for root.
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
    // The locked file is the sole entry, so no temporary file was left beside it.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"locked.cpg"});
    // Reading it works.
    TArchiveFile archive("MERIDOTEX");
    EXPECT_EQ(archive.testFile(file), 0);
}

TEST_F(ArchiveWriteTest, AnyWritePermissionBitMakesAFileWritable) {
    const fs::path file = dir / "group.cpg";
    writeFile(file, oldArchive);
    // The owner may only read here, and the write bit belongs to the group. The save still
    // succeeds when run by the owner, because the bits are examined as a whole, not by which class
    // the user falls into.
    ASSERT_EQ(::chmod(file.c_str(), 0464), 0);
    EXPECT_EQ(save(file, {9}), 0);
    EXPECT_EQ(permissions(file), mode_t(0464));
}

TEST_F(ArchiveWriteTest, ANewFileFollowsTheUmaskAndAnExistingOneKeepsItsPermissions) {
    struct Case {
        mode_t umask;
        mode_t expected;
    };
    // A new file starts from 0666 and loses the bits of the umask: 0666 without 022 is 0644, and
    // without 077 it is 0600.
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}, Case{0, 0666}}) {
        // Each case needs a name that does not exist yet, since an existing file would keep its
        // own mode. The mask appears in decimal, so 022 gives new-18.cpg.
        const fs::path file = dir / ("new-" + std::to_string(c.umask) + ".cpg");
        // The umask belongs to the whole process, so it is put back before the checks, whatever
        // the status of the save.
        const mode_t oldMask = ::umask(c.umask);
        const uint16_t status = save(file, {1});
        ::umask(oldMask);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(permissions(file), c.expected) << std::oct << c.umask;
    }

    const fs::path own = dir / "own.cpg";
    writeFile(own, oldArchive);
    ASSERT_EQ(::chmod(own.c_str(), 0640), 0);
    // With this mask a new file would get 0600, so 0640 afterwards can only have come from the
    // file that was replaced.
    const mode_t oldMask = ::umask(077);
    EXPECT_EQ(save(own, {1}), 0);
    ::umask(oldMask);
    EXPECT_EQ(permissions(own), mode_t(0640));
}

TEST_F(ArchiveWriteTest, ANewFileGetsTheModeItIsGiven) {
    const fs::path file = dir / "private.cpg";
    // With no bits masked, the default would give 0666, as in the last case of the test above. The
    // 0600 found at the end therefore comes from setNewFileMode, which is called before open.
    const mode_t oldMask = ::umask(0);
    TArchiveFile archive("MERIDOTEX");
    archive.setNewFileMode(0600);
    ASSERT_EQ(archive.open(file, TArchiveFile::writeMode), 0);
    ASSERT_EQ(archive.writeHeader(), 0);
    ASSERT_EQ(archive.commit(), 0);
    ::umask(oldMask);
    EXPECT_EQ(permissions(file), mode_t(0600));
}

TEST_F(ArchiveWriteTest, ANameOfTheLongestLengthCanBeSaved) {
    // 255 bytes, the most a name can have: the temporary name must not grow with it.
    const std::string name = std::string(251, 'n') + ".cpg";
    ASSERT_EQ(name.size(), 255u);
    EXPECT_EQ(save(dir / name, {5, 6}), 0);
    // The listing also shows that the temporary name is gone after the commit.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{name});
    TArchiveFile archive("MERIDOTEX");
    EXPECT_EQ(archive.testFile(dir / name), 0);
    // Replacing it works as well.
    EXPECT_EQ(save(dir / name, {7}), 0);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{name});
}

TEST_F(ArchiveWriteTest, AFileThatIsNoArchiveIsOverwrittenWithoutAQuestion) {
    const fs::path file = dir / "notes.txt";
    writeFile(file, "not an archive\n");
    EXPECT_EQ(save(file, {1, 2}), 0);
    TArchiveFile archive("MERIDOTEX");
    EXPECT_EQ(archive.testFile(file), 0);
}

// Renaming a new file onto the link's own path would turn the link into a regular file and leave
// the target stale. The link has to be resolved first and the rename done on the file it names.
TEST_F(ArchiveWriteTest, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
    const fs::path target = dir / "real.cpg";
    writeFile(target, oldArchive);
    fs::create_symlink(target, dir / "link.cpg");
    EXPECT_EQ(save(dir / "link.cpg", {7, 7}), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.cpg"));
    EXPECT_NE(readFile(target), oldArchive);
    EXPECT_EQ(readFile(target), readFile(dir / "link.cpg"));
}

namespace {

// Stands for the other user. lchown and chown take bare numbers, so the test needs no account with
// this id.
constexpr uid_t nobody = 65534;

// Links in a shared folder and who may follow them, by the kernel's protected-symlinks rule:
// only the user's own links, the folder owner's, or any link in a folder that is not both
// sticky and world-writable. The test runs as root, which the rule binds like any user.
class PlantedLinkTest : public ArchiveWriteTest {
protected:
    // A skip in SetUp also keeps the test's body from running, so the bodies can rely on being
    // root and on both folders being there.
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "links of another user need root to be made";
        }
        fs::create_directory(dir / "mine");
        writeFile(victim, oldArchive);
        fs::create_directory(shared);
    }
    // A link at shared/name to `to`, owned by `owner`.
    void plant(const std::string& name, const fs::path& to, uid_t owner) {
        fs::create_symlink(to, shared / name);
        // lchown changes the link itself, where chown would follow it and change the target's
        // owner. The owner of the link is what the kernel's rule looks at.
        ASSERT_EQ(::lchown((shared / name).c_str(), owner, owner), 0);
    }

    // Both paths are built from the base fixture's dir, which is constructed before the members of
    // this class.
    const fs::path victim = dir / "mine" / "precious.cpg";
    const fs::path shared = dir / "shared";
};

} // namespace

TEST_F(PlantedLinkTest, AnotherUsersLinkInAStickyWorldWritableFolderIsRefused) {
    // The folder was made by root and the planted links belong to someone else, so neither
    // exemption by owner applies; the mode 01777 is sticky and world-writable at once.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    plant("SHARED.CPG", victim, nobody);
    plant("DANGLING.CPG", dir / "mine" / "new.cpg", nobody);
    // A link to the user's folder: refused in the middle of a path as at its end.
    plant("DIR", dir / "mine", nobody);
    // A link of the user's own pointing to the planted one: refused at the second link.
    fs::create_symlink(shared / "SHARED.CPG", dir / "mine" / "via.cpg");

    for (const fs::path& path :
         {shared / "SHARED.CPG", shared / "DANGLING.CPG", dir / "mine" / "via.cpg",
          shared / "DIR" / "precious.cpg", shared / "DIR" / "X.CPG"}) {
        EXPECT_EQ(save(path, {9, 9}), TArchiveFile::cannotOpen) << path;
        // The cause separates this refusal from a missing target: DANGLING.CPG and DIR/X.CPG lead
        // to files that do not exist, yet the answer is the permission.
        EXPECT_EQ(cause, "Permission denied") << path;
    }
    EXPECT_EQ(readFile(victim), oldArchive);
    // Neither new.cpg nor X.CPG has appeared, so the dangling link and the link to the folder did
    // not get a file created in the user's folder either.
    EXPECT_EQ(entriesOf(dir / "mine"), (std::vector<std::string>{"precious.cpg", "via.cpg"}));
    EXPECT_EQ(entriesOf(shared), (std::vector<std::string>{"DANGLING.CPG", "DIR", "SHARED.CPG"}));
    EXPECT_TRUE(fs::is_symlink(shared / "SHARED.CPG"));
}

// The counterpart to the test above: each case drops one of the conditions for a refusal. An
// implementation that refused every link in a shared folder would fail here.
TEST_F(PlantedLinkTest, LinksTheKernelWouldFollowAreFollowed) {
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
    };
    const Case cases[] = {
        {"the user's own link in a sticky folder", 01777, 0, 0},
        {"a link of the sticky folder's owner", 01777, nobody, nobody},
        {"another user's link in a folder that is not sticky", 0777, 0, nobody},
        {"another user's link in a sticky folder others cannot write", 01755, 0, nobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored in each round, because the previous round's save has replaced it and the
        // comparison below would then prove nothing.
        writeFile(victim, oldArchive);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        // Removes the previous round's link, not the file it points to; in the first round there
        // is nothing to remove, which is no error.
        fs::remove(shared / "LINK.CPG");
        plant("LINK.CPG", victim, c.linkOwner);
        EXPECT_EQ(save(shared / "LINK.CPG", {4}), 0);
        EXPECT_NE(readFile(victim), oldArchive);
        EXPECT_TRUE(fs::is_symlink(shared / "LINK.CPG"));
    }
}

// The link dangles as DANGLING.CPG did in the refusal test, and the folder's mode is the same.
// What differs is the owner: root made this link, so it may be followed and the missing file is
// created where it points.
TEST_F(PlantedLinkTest, AnOwnLinkThatPointsNowhereCreatesItsTarget) {
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    plant("NEW.CPG", "../mine/new.cpg", 0); // relative to the link's folder
    EXPECT_EQ(save(shared / "NEW.CPG", {3}), 0);
    EXPECT_TRUE(fs::is_symlink(shared / "NEW.CPG"));
    TArchiveFile archive("MERIDOTEX");
    EXPECT_EQ(archive.testFile(dir / "mine" / "new.cpg"), 0);
}

TEST_F(PlantedLinkTest, ALoopOfLinksIsRefused) {
    // Both links belong to the user who saves, so the refusal comes from the endless chain and not
    // from the ownership rule.
    fs::create_symlink("b.cpg", shared / "a.cpg");
    fs::create_symlink("a.cpg", shared / "b.cpg");
    EXPECT_EQ(save(shared / "a.cpg", {1}), TArchiveFile::cannotOpen);
    EXPECT_EQ(entriesOf(shared), (std::vector<std::string>{"a.cpg", "b.cpg"}));
}

TEST_F(ArchiveWriteTest, WhatIsNoRegularFileIsNeverReplaced) {
    // A rename would replace a FIFO without complaint, so its type has to be checked before
    // anything is put in its place. A plain blocking open for writing would not do as a check, as
    // it waits for a reader.
    const fs::path fifo = dir / "fifo.cpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir / "folder.cpg");
    const struct {
        fs::path path;
        const char* cause;
    } cases[] = {
        {fifo, "not a regular file"},
        {dir / "folder.cpg", "Is a directory"},
        {dir / "no-such-folder" / "a.cpg", "No such file or directory"},
        {fs::path(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save(c.path, {1}), TArchiveFile::cannotOpen) << c.path;
        EXPECT_EQ(cause, c.cause) << c.path;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir / "folder.cpg"));
    // Neither a temporary file nor the missing folder was created on the way to the refusals.
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"fifo.cpg", "folder.cpg"}));
}

// The write test answers what the save answers, and leaves the folder as it was.
TEST_F(ArchiveWriteTest, TheWriteTestAnswersAsTheSaveAndLeavesNothing) {
    writeFile(dir / "old.cpg", oldArchive);
    writeFile(dir / "readonly.cpg", oldArchive);
    ASSERT_EQ(::chmod((dir / "readonly.cpg").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo.cpg").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.cpg");
    // Taken after the setup and before the first test, so that a file created and left by any of
    // the cases shows up.
    const std::vector<std::string> before = entriesOf(dir.path());
    struct Case {
        fs::path path;
        uint16_t status;
    };
    const Case cases[] = {
        {dir / "new.cpg", TArchiveFile::ok},
        {dir / "old.cpg", TArchiveFile::ok},
        {dir / "readonly.cpg", TArchiveFile::readOnly},
        {dir / "fifo.cpg", TArchiveFile::cannotOpen},
        {dir / "folder.cpg", TArchiveFile::cannotOpen},
        {dir / "missing" / "a.cpg", TArchiveFile::cannotOpen},
    };
    // The write tests run as a loop of their own, before the saves, because a save creates new.cpg
    // and replaces old.cpg, which would upset both comparisons.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        TArchiveFile archive("MERIDOTEX");
        EXPECT_EQ(archive.testWrite(c.path), c.status);
        EXPECT_FALSE(archive.isOpen());
        EXPECT_EQ(entriesOf(dir.path()), before);
        EXPECT_EQ(readFile(dir / "old.cpg"), oldArchive);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("saved: " + c.path.string());
        EXPECT_EQ(save(c.path, {1}), c.status);
    }
}

TEST_F(ArchiveWriteTest, AWriteThatIsNotCommittedChangesNothing) {
    const fs::path file = dir / "keep.cpg";
    writeFile(file, oldArchive);
    {
        TArchiveFile archive("MERIDOTEX");
        ASSERT_EQ(archive.open(file, TArchiveFile::writeMode), 0);
        ASSERT_EQ(archive.writeHeader(), 0);
        archive.close();
        // After close there is nothing left to put in place, so a late commit reports an error
        // instead of claiming a save that did not happen.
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
            // The limit covers the save alone. The old archive is written before it starts, and it
            // is lifted before the checks run.
            FileSizeLimit limit(room);
            status = save(file, std::vector<uint8_t>(16, 0xAA));
        }
        EXPECT_EQ(status, TArchiveFile::cannotOpen) << room;
        EXPECT_EQ(cause, "File too large") << room;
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
    // All records were accepted, so the commit is the first step that can notice the folder. The
    // kernel does not rename a file over a folder, and the temporary file has to be removed all
    // the same.
    EXPECT_EQ(archive.commit(), TArchiveFile::cannotOpen);
    EXPECT_EQ(archive.cause(), "Is a directory");
    EXPECT_FALSE(archive.isOpen());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"moved.cpg"});
}

TEST_F(ArchiveWriteTest, AFolderTheUserCannotWriteToFailsTheSaveAndKeepsTheFile) {
    const fs::path file = dir / "kept.cpg";
    writeFile(file, oldArchive);
    // The file itself is writable for the user; only the folder is not.
    if (::geteuid() == 0) {
        // Gives the file to the unprivileged user. Left with root it might be refused for its own
        // sake, and the test would not show that the folder is the obstacle.
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    // Root is not bound by the folder's mode 0555, so the open has to run without root's rights to
    // meet the refusal.
    const int status = runUnprivileged([&] {
        TArchiveFile archive("MERIDOTEX");
        const uint16_t opened = archive.open(file, TArchiveFile::writeMode);
        // The status, and 0x80 when the cause is the permission.
        return int(opened) | (archive.cause() == "Permission denied" ? 0x80 : 0);
    });
    // Write permission comes back before the checks, because without it a user other than root
    // could not delete the folder's content.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // The refusal already comes from open, before any record is written, so the user learns of it
    // at the start of the save.
    EXPECT_EQ(status, TArchiveFile::cannotOpen | 0x80);
    EXPECT_EQ(readFile(file), oldArchive);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"kept.cpg"});
}
