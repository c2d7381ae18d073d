// The file-system seam: paths made absolute by their text, the machine's file system on a
// scratch directory, and the in-memory one the dialog tests use.
#include "platform/views/TMemoryFileSystem.h"
#include "platform/views/TStandardFileSystem.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Gives a pointer into the vector and not a copy, so it holds only until entries is changed or
// read again. Null means that no entry has exactly this name.
const TFileEntry* find(const std::vector<TFileEntry>& entries, const std::string& name) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const TFileEntry& e) { return e.name == name; });
    return it != entries.end() ? &*it : nullptr;
}

// A scratch directory, removed with everything in it at the end.
class StandardFileSystem : public ::testing::Test {
protected:
    std::string dir;
    TStandardFileSystem fs;

    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so the pattern must be a string
        // that can be changed; dir takes it only after success.
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vp-fd-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // remove_all removes symbolic links themselves and does not follow them, so the links a test
    // makes cannot lead it outside dir.
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file has its full
        // size when a test lists it next.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
};

} // namespace

// None of these paths need exist. The base counts only for a relative path, and an empty path
// gives the base itself. Going up stops at the root: from /home/u two of the four ".." reach "/"
// and the other two change nothing.
TEST(FileSystemPath, AbsoluteNormalisesByTheTextAlone) {
    struct Case {
        const char* path;
        const char* base;
        const char* absolute;
    } cases[] = {
        {"x", "/home/u", "/home/u/x"},
        {"x", "/home/u/", "/home/u/x"},
        {"../x", "/home/u", "/home/x"},
        {"../../../..", "/home/u", "/"},
        {"./a//b/./c/", "/", "/a/b/c"},
        {"/abs/./p", "/ignored", "/abs/p"},
        {"//twice", "/", "/twice"},
        {"", "/home/u", "/home/u"},
        {".", "/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFileSystem::absolute(c.path, c.base), c.absolute) << c.path << " in " << c.base;
    }
    EXPECT_EQ(TFileSystem::parentOf("/a/b"), "/a");
    EXPECT_EQ(TFileSystem::parentOf("/a"), "/");
    EXPECT_EQ(TFileSystem::lastComponent("/a/b.cpg"), "b.cpg");
    EXPECT_EQ(TFileSystem::lastComponent("/"), "");
}

TEST_F(StandardFileSystem, ListsFilesDirectoriesAndWhatLinksPointTo) {
    write("a.cpg", "12345");
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
    // The targets are relative and so resolved from the directory that holds the link, wherever
    // the scratch directory was made.
    ASSERT_EQ(symlink("a.cpg", (dir + "/link.cpg").c_str()), 0);
    ASSERT_EQ(symlink("sub", (dir + "/linkdir").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (dir + "/broken.cpg").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0644), 0);

    std::vector<TFileEntry> entries;
    ASSERT_TRUE(fs.readDirectory(dir, entries));
    // Two made with content or as a directory, three links and the pipe; "." and ".." are not
    // reported, so the dialog's "../" does not come from here.
    EXPECT_EQ(entries.size(), 6u);
    const TFileEntry* a = find(entries, "a.cpg");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, TFileKind::file);
    EXPECT_EQ(a->size, 5u);
    EXPECT_GT(a->modified, 0);
    EXPECT_EQ(find(entries, "sub")->kind, TFileKind::directory);
    EXPECT_EQ(find(entries, "link.cpg")->kind, TFileKind::file);
    EXPECT_EQ(find(entries, "linkdir")->kind, TFileKind::directory);
    // A broken link is still listed, only without a known status, whereas asking for its kind by
    // path below gives none, as for a missing name.
    EXPECT_FALSE(find(entries, "broken.cpg")->statusKnown);
    EXPECT_EQ(find(entries, "pipe")->kind, TFileKind::other);
    EXPECT_EQ(find(entries, ".."), nullptr);

    EXPECT_EQ(fs.kind(dir + "/a.cpg"), TFileKind::file);
    EXPECT_EQ(fs.kind(dir + "/sub"), TFileKind::directory);
    EXPECT_EQ(fs.kind(dir + "/pipe"), TFileKind::other);
    EXPECT_EQ(fs.kind(dir + "/broken.cpg"), TFileKind::none);
    EXPECT_EQ(fs.kind(dir + "/missing"), TFileKind::none);
}

// HOME when it names an absolute directory, else the user's entry in the password file.
TEST_F(StandardFileSystem, TheHomeDirectoryIsHomeOrThePasswordEntry) {
    const char* saved = std::getenv("HOME");
    // Copied before HOME is changed, since setenv may make the pointer from getenv invalid. Later
    // saved is only compared with null.
    const std::string home = saved != nullptr ? saved : "";
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    setenv("HOME", dir.c_str(), 1);
    EXPECT_EQ(fs.homeDirectory(), dir);
    setenv("HOME", "relative/home", 1);
    EXPECT_EQ(fs.homeDirectory(), entry->pw_dir);
    unsetenv("HOME");
    EXPECT_EQ(fs.homeDirectory(), entry->pw_dir);
    // If HOME was not set at the start, the unsetenv above has already restored that state.
    if (saved != nullptr) {
        setenv("HOME", home.c_str(), 1);
    }
}

TEST_F(StandardFileSystem, ReportsWhatCannotBeListed) {
    write("plain", "x");
    // Starts with one entry so that the empty vector afterwards shows that a failed read clears
    // old contents.
    std::vector<TFileEntry> entries{TFileEntry{}};
    EXPECT_FALSE(fs.readDirectory(dir + "/missing", entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(fs.readDirectory(dir + "/plain", entries));
}

TEST_F(StandardFileSystem, TheCurrentDirectoryIsTheProcesssOwn) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string current = fs.currentDirectory();
    // Put back before the check, so that later tests do not run in a directory that TearDown
    // removes. Both sides are made canonical because the temporary directory may itself be reached
    // through a link.
    std::filesystem::current_path(before);
    EXPECT_EQ(std::filesystem::canonical(current), std::filesystem::canonical(dir));
}

// zeta before alpha shows that nothing is sorted here, so a dialog test that sees sorted names is
// testing the dialog. /d itself was never added; it comes into being with the files below it.
TEST(MemoryFileSystem, ListsInTheOrderAddedAndCountsReads) {
    TMemoryFileSystem fs;
    fs.addFile("/d/zeta.cpg", 3, 7);
    fs.addFile("/d/alpha.cpg");
    fs.addDirectory("/d/sub");
    std::vector<TFileEntry> entries;
    ASSERT_TRUE(fs.readDirectory("/d", entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "zeta.cpg");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_EQ(entries[0].modified, 7);
    EXPECT_EQ(entries[2].kind, TFileKind::directory);
    EXPECT_EQ(fs.kind("/d"), TFileKind::directory);
    EXPECT_EQ(fs.kind("/d/alpha.cpg"), TFileKind::file);
    fs.setReadable("/d", false);
    EXPECT_FALSE(fs.readDirectory("/d", entries));
    // One successful read and one refused: failures are counted too.
    EXPECT_EQ(fs.reads("/d"), 2);
    EXPECT_FALSE(fs.readDirectory("/d/alpha.cpg", entries));
}
