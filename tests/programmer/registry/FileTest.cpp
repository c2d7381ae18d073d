/*
 * Checks how the SQLite store treats its file on disk: the modes it is made with, links and
 * foreign owners it refuses, damage it reports and a lock it waits for. Tests prepare the file or
 * folder through system calls, often after closing the fixture's registry, then open the store and
 * look at the fault, the cause text and what is left on disk.
 */
#include "tests/programmer/registry/RawDatabase.h"
#include "tests/programmer/registry/RegistryFixture.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Uses lstat, so a link is looked at itself and not its target. The mask keeps the sticky and
// set-id bits along with the permissions; 0xFFFF lies outside it, so a missing path can't match an
// expected mode.
unsigned modeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFF;
}

// The user a planted file or link belongs to.
constexpr uid_t nobody = 65534;

class FileTest : public SqliteFixture {
protected:
    // Expects no store and hands back the status, so that the caller can check which fault it was.
    TRegistryStatus openFails(const fs::path& path) {
        TRegistryStatus status;
        EXPECT_EQ(TSqliteStore::open(path, status), nullptr);
        return status;
    }
};

// Whatever the umask: the registry holds every pager's codeplug, password included.
TEST_F(FileTest, AMadeFileIs0600InA0700Folder) {
    // With an empty umask nothing is masked off, so the modes below can come only from the store
    // itself. The old value is put back before the first assertion, because a failing ASSERT
    // leaves the function at once and would leave the process with the changed umask.
    const mode_t saved = ::umask(0);
    const fs::path deep = folder / "state" / "vorpager" / "registry.sqlite";
    TRegistryStatus status;
    auto store = TSqliteStore::open(deep, status);
    ::umask(saved);
    ASSERT_NE(store, nullptr) << status.cause;
    EXPECT_EQ(modeOf(folder / "state"), 0700u);
    EXPECT_EQ(modeOf(deep.parent_path()), 0700u);
    EXPECT_EQ(modeOf(deep), 0600u);
    // The registry takes over the store and keeps it open to the end of the test. The claim writes
    // through it, so the log and shared-memory files exist when their modes are read.
    TRegistry registry(std::move(store), {"S", "u", "p", "1"});
    ASSERT_TRUE(registry.claim("S1", pagerNumbers("1", 7), false).granted());
    // SQLite's companions take the file's mode.
    EXPECT_EQ(modeOf(deep.string() + "-wal"), 0600u);
    EXPECT_EQ(modeOf(deep.string() + "-shm"), 0600u);
}

TEST_F(FileTest, AnOpenFileForOthersIsMadePrivate) {
    // Closes the file first, so that the wider mode is set between two opens and the second one
    // has to narrow it.
    registry.reset();
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    registry = open();
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(FileTest, ALinkPlantedInASharedFolderIsNotFollowed) {
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    // World-writable with the sticky bit, as a shared temporary folder is.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path victim = folder / "victim.sqlite";
    const fs::path planted = shared / "registry.sqlite";
    // The link dangles: its target doesn't exist yet, so a target found after the failed open
    // would mean that the link had been followed.
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), nobody, nobody), 0);
    const TRegistryStatus status = openFails(planted);
    EXPECT_EQ(status.fault, TRegistryFault::cannotOpen);
    EXPECT_NE(status.cause.find("a link that may not be followed"), std::string::npos)
        << status.cause;
    EXPECT_FALSE(fs::exists(victim));
    // The user's own link there is the user's choice.
    ASSERT_EQ(::lchown(planted.c_str(), ::geteuid(), ::getegid()), 0);
    TRegistryStatus ok;
    EXPECT_NE(TSqliteStore::open(planted, ok), nullptr) << ok.cause;
    // Through the user's own link the file is made at the target, and it is private there too.
    EXPECT_EQ(modeOf(victim), 0600u);
}

// A link to a folder, planted in a shared folder on the way to the file: neither the file
// nor a missing folder below the link is made in the folder it leads to.
TEST_F(FileTest, ALinkToAFolderPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root to be made";
    }
    const fs::path shared = folder / "shared";
    const fs::path victim = folder / "victim";
    fs::create_directory(shared);
    fs::create_directory(victim);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path planted = shared / "state";
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), nobody, nobody), 0);
    // The first path needs only the file to be made behind the link, the second also a folder.
    for (const fs::path& file :
         {planted / "registry.sqlite", planted / "vorpager" / "registry.sqlite"}) {
        SCOPED_TRACE(file.string());
        const TRegistryStatus status = openFails(file);
        EXPECT_EQ(status.fault, TRegistryFault::cannotOpen);
        EXPECT_NE(status.cause.find("a link that may not be followed"), std::string::npos)
            << status.cause;
    }
    EXPECT_TRUE(fs::is_empty(victim));
}

TEST_F(FileTest, ALinkPlantedAsTheWriteAheadLogIsNotFollowed) {
    registry.reset();
    const fs::path elsewhere = folder / "elsewhere";
    // Clears the names the companions use so that the link can take the log's place; fs::remove
    // doesn't mind a file that is already gone.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    fs::create_symlink(elsewhere, file.string() + "-wal");
    const TRegistryStatus status = openFails(file);
    EXPECT_EQ(status.fault, TRegistryFault::cannotOpen) << status.cause;
    EXPECT_FALSE(fs::exists(elsewhere));
}

TEST_F(FileTest, AFileOfAnotherUserIsRefused) {
    registry.reset();
    ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
    const TRegistryStatus status = openFails(file);
    EXPECT_EQ(status.fault, TRegistryFault::cannotOpen);
    EXPECT_NE(status.cause.find("owned by another user"), std::string::npos) << status.cause;
}

TEST_F(FileTest, AFolderInTheWayIsNamed) {
    const TRegistryStatus status = openFails(folder);
    EXPECT_EQ(status.fault, TRegistryFault::cannotOpen);
    EXPECT_NE(status.cause.find(folder.string()), std::string::npos) << status.cause;
}

// A damaged file is named as such, at open or at the first operation that reads the damage,
// and is never written over.
struct DamageCase {
    const char* name;
    std::streamoff at; // where the garbage goes; -1: the whole file is text
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFileTest : public FileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsNamedDamaged) {
    // Fills the file with 40 settled pagers, each with numbers of its own, so that it reaches
    // beyond the offset 4096 used by one of the cases.
    for (int i = 0; i < 40; ++i) {
        const auto claim = registry->claim("S" + std::to_string(i),
                                           pagerNumbers(std::to_string(i), 100 + i), false);
        ASSERT_TRUE(claim.granted());
        ASSERT_TRUE(registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
    }
    registry.reset(); // the last connection folds the log into the file
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    if (GetParam().at < 0) {
        std::ofstream(file, std::ios::trunc) << std::string(8192, 'x');
    } else {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(GetParam().at);
        // Covers everything from the offset to the end and keeps the size: in a file of 20480
        // bytes, offset 4096 gives 16384 bytes of garbage. The offset must not exceed the file
        // size, as the subtraction is unsigned.
        const std::string garbage(fs::file_size(file) - GetParam().at, '\x5A');
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // Taken after the damage, so the comparison at the end shows whether opening or using the file
    // changed its length.
    const std::uintmax_t size = fs::file_size(file);
    TRegistryStatus status;
    auto store = TSqliteStore::open(file, status);
    // Damage behind an intact header may go unnoticed by open, so a read and then a claim are
    // tried until one reports a fault.
    if (store) {
        TRegistry damaged(std::move(store), {"S", "u", "p", "1"});
        std::vector<TRegistryRecord> rows;
        status = damaged.history("", rows);
        if (status.ok()) {
            status = damaged.claim("T", pagerNumbers("0", 5), false).status;
        }
    }
    EXPECT_EQ(status.fault, TRegistryFault::damaged) << status.cause;
    EXPECT_NE(status.cause.find(file.string() + ": "), std::string::npos) << status.cause;
    EXPECT_EQ(fs::file_size(file), size);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
                         ::testing::Values(DamageCase{"NotADatabase", -1},
                                           DamageCase{"HeaderOverwritten", 0},
                                           DamageCase{"PagesOverwritten", 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lock that does not clear becomes a clear failure after the wait, with nothing changed;
// once it clears, claims go on.
TEST_F(FileTest, ALockThatDoesNotClearIsNamedAfterTheWait) {
    // A short wait keeps the test quick; the cause text must quote the same 50 ms.
    registry = open(std::chrono::milliseconds(50));
    TRawDatabase other(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, and holds it
    // until the COMMIT.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK) << other.error();
    const TClaimResult blocked = registry->claim("S1", pagerNumbers("1", 7), false);
    EXPECT_EQ(blocked.outcome, TClaimOutcome::failed);
    EXPECT_EQ(blocked.status.fault, TRegistryFault::busy);
    EXPECT_NE(blocked.status.cause.find("did not let go within 50 ms"), std::string::npos)
        << blocked.status.cause;
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(picture().empty());
    // The same registry object and the same numbers are used again, so the failed claim must have
    // left neither a holding nor an open transaction behind.
    EXPECT_TRUE(registry->claim("S1", pagerNumbers("1", 7), false).granted());
}

} // namespace
