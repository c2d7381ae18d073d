// Where the programmer reads its companion files and writes its configuration and backups:
// beside itself when run from a directory of its own, in the user's directories when
// installed system-wide.
#include "programmer/shell/data/TRunPlaces.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every test works in a temporary tree of its own under root. The home in environment is only a
// path inside that tree and is not created here, so a test can tell whether prepare() made it.
class RunPlacesTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/runplaces.XXXXXX";
        // mkdtemp() replaces the X's in place, which is why pattern is a writable array and not a
        // pointer to a literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        environment.home = root / "home";
    }
    void TearDown() override {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
            // A directory without owner write permission would stop remove_all() from deleting its
            // contents, so the owner's rights are put back first.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(root, error);
    }

    fs::path root;
    TRunPlaces::TEnvironment environment;
};

TEST_F(RunPlacesTest, AWritableDirectoryOfItsOwnKeepsEverythingBesideTheProgram) {
    const fs::path dir = root / "VORPAGER";
    fs::create_directories(dir);
    const TRunPlaces places = TRunPlaces::find(dir, environment);
    EXPECT_FALSE(places.shared);
    EXPECT_EQ(places.startDirectory, dir);
    // Empty paths are the result for companions and configuration here, while backups is spelled
    // out in full.
    EXPECT_TRUE(places.companions.empty());
    EXPECT_TRUE(places.configuration.empty());
    EXPECT_EQ(places.backups, dir / "backups");
    EXPECT_TRUE(places.prepare());
    // Nothing has to be made in the user's directories, so prepare() succeeds and leaves the home
    // missing.
    EXPECT_FALSE(fs::exists(environment.home));
}

TEST_F(RunPlacesTest, BinBesideShareIsASystemInstallWithTheUsersDirectories) {
    // With share/vorpager beside it, bin counts as shared; the last test has a bin without it and
    // gets the opposite answer.
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share" / "vorpager");
    const TRunPlaces places = TRunPlaces::find(root / "usr" / "bin", environment);
    EXPECT_TRUE(places.shared);
    EXPECT_EQ(places.companions, root / "usr" / "share" / "vorpager");
    EXPECT_EQ(places.configuration, environment.home / ".config" / "vorpager");
    EXPECT_EQ(places.backups, environment.home / ".local" / "state" / "vorpager" / "backups");

    // With a umask of 022 a directory made with mode 0777 ends up as 0755, so finding exactly 0700
    // below shows that prepare() narrows the rights itself. The umask belongs to the whole process
    // and is put back afterwards.
    const mode_t saved = ::umask(022);
    EXPECT_TRUE(places.prepare());
    ::umask(saved);
    for (const fs::path& p : {environment.home, environment.home / ".config",
                              environment.home / ".config" / "vorpager"}) {
        EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_all) << p;
    }
    // The backups' folders wait for the first backup.
    EXPECT_FALSE(fs::exists(environment.home / ".local"));
}

TEST_F(RunPlacesTest, TheXdgDirectoriesAreTakenWhenSet) {
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share" / "vorpager");
    // These take the place of home/.config and home/.local/state; the vorpager folder is still
    // added below each.
    environment.configHome = root / "cfg";
    environment.stateHome = root / "state";
    const TRunPlaces places = TRunPlaces::find(root / "usr" / "bin", environment);
    EXPECT_EQ(places.configuration, root / "cfg" / "vorpager");
    EXPECT_EQ(places.backups, root / "state" / "vorpager" / "backups");
}

TEST_F(RunPlacesTest, ADirectoryItCannotWriteKeepsItsCompanionsThereAndWritesElsewhere) {
    const fs::path dir = root / "opt" / "vorpager";
    fs::create_directories(dir);
    // Read and search without write (0500): the companions can still be read from here, but the
    // configuration has to go under the home.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const TRunPlaces places = TRunPlaces::find(dir, environment);
    EXPECT_TRUE(places.shared);
    EXPECT_EQ(places.companions, dir);
    EXPECT_EQ(places.configuration, environment.home / ".config" / "vorpager");
}

TEST_F(RunPlacesTest, ABinWithoutShareBesideItIsLocal) {
    fs::create_directories(root / "build" / "bin");
    EXPECT_FALSE(TRunPlaces::find(root / "build" / "bin", environment).shared);
}

} // namespace
