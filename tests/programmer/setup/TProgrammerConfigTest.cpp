/*
 * Checks the settings object against real files in a fresh directory. Its constructor loads the
 * file, or creates it with the defaults; setSettings() and write() save at once, and the
 * destructor saves again. Many tests therefore put the object in a block of its own and look at
 * the file after it has ended. A second object on the same directory plays the next run of the
 * program, which knows the password's hash but not its text. The remaining tests cover refused
 * values, failed writes and odd files under the name.
 */
#include "programmer/setup/config/TProgrammerConfig.h"

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/setup/config/TConfigFileFormat.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test its own directory under /tmp and removes it afterwards, so no test sees
// another's file.
class TProgrammerConfigTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this must be an array that can be
        // changed, not a pointer to a literal.
        char pattern[] = "/tmp/vpconfig.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The name the program gives a file it creates itself. A file that is already there may be
    // spelled in another case.
    fs::path file() const { return dir / "Vorpager.cfg"; }

    static std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void writeBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Counts lines from 1. Meant for the five text lines at the top, since palette bytes can be
    // line feeds too.
    static std::string line(const std::string& bytes, int number) {
        std::istringstream in(bytes);
        std::string text;
        for (int i = 0; i < number; ++i) {
            std::getline(in, text);
        }
        return text;
    }
    // Keeps the read, write and execute bits of owner, group and others and drops the special
    // ones, so the result compares directly with owner_read.
    static fs::perms permissions(const fs::path& path) {
        return fs::status(path).permissions() & fs::perms::all;
    }
    // Shows whether a save left a temporary file or a second configuration file behind.
    std::size_t entriesInDir() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    static TProgrammerSettings settings(int port, int printer, int sound,
                                        std::string_view password) {
        // Takes plain ints so that tests can also pass values out of range, such as port 4. The
        // password is given as clear text.
        TProgrammerSettings s;
        s.port = static_cast<std::uint16_t>(port);
        s.printer = static_cast<std::uint16_t>(printer);
        s.sound = static_cast<std::uint16_t>(sound);
        s.setPassword(password);
        return s;
    }

    fs::path dir;
    // The configuration loads its palettes into this set and writes them from it, also in its
    // destructor, so the set has to outlive the object.
    TPaletteSet palettes;
};

// Makes every write past a few bytes fail, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error that the code under test can handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starts from the saved limits and lowers just the soft one. A lowered hard limit could
        // not be raised again by an ordinary user.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit holds for the whole process, so it has to be lifted as soon as the block ends,
    // before the test writes or compares anything else.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST_F(TProgrammerConfigTest, FirstStartCreatesTheFileWithDefaults) {
    {
        // The constructor alone must create the file: nothing is saved explicitly before the bytes
        // are read below.
        TProgrammerConfig config(palettes, dir);
        EXPECT_EQ(config.openStatus(), TProgrammerConfig::statusOpened);
        EXPECT_EQ(config.port(), 0);
        EXPECT_EQ(config.printer(), 0);
        EXPECT_EQ(config.sound(), 1);
        EXPECT_EQ(config.fileMask(), "*.CPG");
        EXPECT_FALSE(config.hasPassword());
        EXPECT_EQ(palettes, TPaletteSet());

        const std::string bytes = readBytes(file());
        EXPECT_EQ(bytes, TConfigFileFormat::format(TConfigRecord{}));
        EXPECT_EQ(bytes.substr(0, 13), "0\n0\n1\n*.CPG\n\n");
        // Read-only between uses, and for nobody but its owner.
        EXPECT_EQ(permissions(file()), fs::perms::owner_read);
        EXPECT_EQ(entriesInDir(), 1u);
    }
    // Checked again because the destructor has written the file once more.
    EXPECT_EQ(permissions(file()), fs::perms::owner_read);
}

TEST_F(TProgrammerConfigTest, EverySettingAndPaletteByteComesBack) {
    {
        TProgrammerConfig config(palettes, dir);
        // Set before setSettings(), which carries no mask of its own.
        ASSERT_TRUE(config.setFileMask("*.S19"));
        for (int kind = 0; kind < TPaletteSet::kindCount; ++kind) {
            auto& palette = config.palette(kind);
            for (std::size_t i = 0; i < palette.size(); ++i) {
                // Odd indexes hold line feeds and even ones count down from 255, less the kind, so
                // swapped palettes or a reader that goes by lines would show.
                palette[i] = static_cast<std::uint8_t>(i % 2 ? '\n' : 255 - i - kind);
            }
        }
        // The password ends in a blank, which has to count: "AB1" is among the wrong ones below.
        EXPECT_EQ(config.setSettings(settings(3, 1, 0, "AB1 ")), TProgrammerConfig::statusOpened);
    } // the destructor writes the mask too

    const std::string bytes = readBytes(file());
    EXPECT_EQ(line(bytes, 1), "3");
    EXPECT_EQ(line(bytes, 2), "1");
    EXPECT_EQ(line(bytes, 3), "0");
    EXPECT_EQ(line(bytes, 4), "*.S19");
    EXPECT_EQ(line(bytes, 5).substr(0, 3), "$y$");
    // Neither the clear text nor its scrambled form may be found anywhere in the file.
    EXPECT_EQ(bytes.find("AB1"), std::string::npos);
    EXPECT_EQ(bytes.find(TPasswordScramble::scramble("AB1 ")), std::string::npos);
    EXPECT_EQ(permissions(file()), fs::perms::owner_read);

    // A fresh set, so that what it holds afterwards can have come only from the file.
    TPaletteSet reread;
    TProgrammerConfig config(reread, dir);
    EXPECT_EQ(config.port(), 3);
    EXPECT_EQ(config.printer(), 1);
    EXPECT_EQ(config.sound(), 0);
    EXPECT_EQ(config.fileMask(), "*.S19");
    EXPECT_EQ(reread, palettes);
    EXPECT_EQ(reread.palette(TPaletteSet::monochrome)[1], '\n');
    EXPECT_TRUE(config.hasPassword());
    EXPECT_TRUE(config.passwordMatches("AB1 "));
    // One blank too few, one too many, another digit and the other case must each fail.
    for (const char* wrong : {"", "AB1", "AB1  ", "AB2 ", "ab1 "}) {
        EXPECT_FALSE(config.passwordMatches(wrong)) << wrong;
    }
}

TEST_F(TProgrammerConfigTest, TheSamePasswordIsStoredDifferentlyEachTime) {
    const fs::path other = dir / "other";
    fs::create_directory(other);
    {
        TProgrammerConfig first(palettes, dir);
        // Declared before the object that uses it, so that it is destroyed after the object's last
        // save.
        TPaletteSet otherPalettes;
        TProgrammerConfig second(otherPalettes, other);
        first.setSettings(settings(0, 0, 1, "SECRET"));
        second.setSettings(settings(0, 0, 1, "SECRET"));
    }
    const std::string first = line(readBytes(file()), 5);
    const std::string second = line(readBytes(other / "Vorpager.cfg"), 5);
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
}

// The clear text is known only once it has been typed, and the dialog shows what is known.
TEST_F(TProgrammerConfigTest, ClearTextIsHeldOnlyAfterItWasTyped) {
    { TProgrammerConfig(palettes, dir).setSettings(settings(1, 0, 1, "OPEN")); }

    // The next run: the hash is read from the file, while the clear text is unknown until someone
    // types it.
    TProgrammerConfig config(palettes, dir);
    EXPECT_EQ(config.typedPassword(), "");
    EXPECT_EQ(config.getSettings().passwordText(), "");
    // A wrong password, here with a blank too many, is refused and not remembered.
    EXPECT_FALSE(config.rememberTypedPassword("OPEN "));
    EXPECT_EQ(config.typedPassword(), "");

    // A dialog that could only stand in for the password keeps it, whatever its record holds.
    const std::string stored = line(readBytes(file()), 5);
    // The asterisks in this record must not become the password, while the port beside them is
    // taken and saved.
    EXPECT_EQ(config.setSettingsKeepingPassword(settings(2, 0, 1, "********")),
              TProgrammerConfig::statusOpened);
    EXPECT_EQ(config.port(), 2);
    EXPECT_TRUE(config.hasPassword());
    EXPECT_TRUE(config.passwordMatches("OPEN"));
    EXPECT_EQ(line(readBytes(file()), 1), "2");
    EXPECT_EQ(line(readBytes(file()), 5), stored);
    EXPECT_EQ(config.typedPassword(), "");

    // Typing the right password makes its clear text known, and getSettings() then fills it into
    // the record for the dialog.
    ASSERT_TRUE(config.rememberTypedPassword("OPEN"));
    EXPECT_EQ(config.typedPassword(), "OPEN");
    const TProgrammerSettings shown = config.getSettings();
    EXPECT_EQ(shown.passwordText(), "OPEN");
    EXPECT_EQ(shown.port, 2);
    EXPECT_EQ(shown.sound, 1);

    // Unchanged, it keeps its hash; cleared, it is gone from memory and file.
    const std::string hash = line(readBytes(file()), 5);
    // A new hash of "OPEN" would get another salt and change the line, so an equal line proves
    // that the password was not hashed again.
    config.setSettings(shown);
    EXPECT_EQ(line(readBytes(file()), 5), hash);
    config.setSettings(settings(2, 0, 1, ""));
    EXPECT_FALSE(config.hasPassword());
    EXPECT_EQ(config.typedPassword(), "");
    EXPECT_EQ(line(readBytes(file()), 5), "");
    // Without a password the empty text matches, yet there is nothing to remember, so
    // rememberTypedPassword() below returns false.
    EXPECT_TRUE(config.passwordMatches(""));
    EXPECT_FALSE(config.passwordMatches("OPEN"));
    EXPECT_FALSE(config.rememberTypedPassword(""));
}

// Nobody typed it in this run, yet an empty record clears it: the dialog showed it as a run of
// asterisks, and the user cleared that line.
TEST_F(TProgrammerConfigTest, AnEmptyPasswordClearsEvenOneNeverTyped) {
    { TProgrammerConfig(palettes, dir).setSettings(settings(1, 0, 1, "OPEN")); }
    // Opened anew, so the object holds the hash but no typed text when the empty record arrives.
    TProgrammerConfig config(palettes, dir);
    ASSERT_TRUE(config.hasPassword());
    config.setSettings(settings(1, 0, 1, ""));
    EXPECT_FALSE(config.hasPassword());
    EXPECT_EQ(line(readBytes(file()), 5), "");
}

TEST_F(TProgrammerConfigTest, ANewPasswordReplacesTheOldOne) {
    TProgrammerConfig config(palettes, dir);
    config.setSettings(settings(0, 0, 1, "FIRST"));
    EXPECT_EQ(config.typedPassword(), "FIRST"); // typed into the dialog just now
    // The old password need not be given: a record with another text replaces the hash and the
    // remembered text together.
    config.setSettings(settings(0, 0, 1, "SECOND"));
    EXPECT_TRUE(config.passwordMatches("SECOND"));
    EXPECT_FALSE(config.passwordMatches("FIRST"));
    EXPECT_EQ(config.typedPassword(), "SECOND");
}

TEST_F(TProgrammerConfigTest, ValuesOutsideTheirRangesAreNotTaken) {
    TProgrammerConfig config(palettes, dir);
    // Sets values away from the defaults first. Otherwise a refused value could not be told from
    // one that was reset: port 3 has to stay 3, not become 0.
    config.setSettings(settings(3, 1, 0, ""));
    // The port and the printer are each one past their last valid value, and the sound is neither
    // 0 nor 1.
    config.setSettings(settings(4, 2, 7, ""));
    EXPECT_EQ(config.port(), 3);
    EXPECT_EQ(config.printer(), 1);
    EXPECT_EQ(config.sound(), 0);
    EXPECT_EQ(line(readBytes(file()), 1), "3");
}

TEST_F(TProgrammerConfigTest, MasksTheFileCannotHoldAreRefused) {
    TProgrammerConfig config(palettes, dir);
    // Each of these would upset the mask's line: nothing in it, a blank inside, a line feed that
    // would start a new line, a lone tab, and one character over the limit of 83.
    for (const std::string& bad : {std::string(), std::string("*.C PG"), std::string("*.CPG\n"),
                                   std::string("\t"), std::string(84, 'M')}) {
        EXPECT_FALSE(config.setFileMask(bad)) << bad;
        EXPECT_EQ(config.fileMask(), "*.CPG");
    }
    // The longest mask allowed, the counterpart of the 84 characters refused above.
    EXPECT_TRUE(config.setFileMask(std::string(83, 'M')));
    EXPECT_TRUE(config.setFileMask("C:\\PAGERS\\*.S19"));
    EXPECT_EQ(config.fileMask(), "C:\\PAGERS\\*.S19");
}

TEST_F(TProgrammerConfigTest, FindsTheFileWhateverItsCase) {
    // Text lines alone, without palettes: the settings must still be read.
    writeBytes(dir / "VORPAGER.CFG", "2\n1\n0\n*.ABC\n\n");
    {
        TProgrammerConfig config(palettes, dir);
        EXPECT_EQ(config.port(), 2);
        EXPECT_EQ(config.fileMask(), "*.ABC");
    }
    // The save has to go back to the file that was found. A second entry would mean that
    // Vorpager.cfg had been created beside it.
    EXPECT_EQ(entriesInDir(), 1u);
    EXPECT_EQ(line(readBytes(dir / "VORPAGER.CFG"), 4), "*.ABC");
}

TEST_F(TProgrammerConfigTest, AFailedWriteLeavesTheOldFile) {
    TProgrammerConfig config(palettes, dir);
    config.setSettings(settings(1, 1, 0, "KEEP"));
    // Taken after a good save, so it is the state that a failed one must leave behind.
    const std::string before = readBytes(file());
    {
        // The palettes alone take more than 300 bytes, so no complete file fits into 16.
        FileSizeLimit diskFull(16);
        EXPECT_EQ(config.setSettings(settings(3, 0, 1, "OTHER")),
                  TProgrammerConfig::statusNotOpened);
        EXPECT_EQ(config.write(), TProgrammerConfig::statusNotOpened);
    }
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_EQ(entriesInDir(), 1u); // no temporary file left behind
    EXPECT_EQ(permissions(file()), fs::perms::owner_read);
    // The settings stay in force for the rest of the run, and reach the next good write.
    EXPECT_EQ(config.port(), 3);
    // The limit is gone by now, so the same object can save what it kept in memory.
    EXPECT_EQ(config.write(), TProgrammerConfig::statusOpened);
    EXPECT_EQ(line(readBytes(file()), 1), "3");
}

TEST_F(TProgrammerConfigTest, AMissingDirectoryLeavesTheDefaultsInMemory) {
    // The directory is not created by the test, so there is nothing to load and nowhere to save.
    TProgrammerConfig config(palettes, dir / "gone");
    EXPECT_EQ(config.openStatus(), TProgrammerConfig::statusNotOpened);
    EXPECT_EQ(config.fileMask(), "*.CPG");
    EXPECT_EQ(config.setSettings(settings(2, 0, 1, "")), TProgrammerConfig::statusNotOpened);
    // The save failed, but the value is in force for this run.
    EXPECT_EQ(config.port(), 2);
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

// Opened by bare name: read where the program was started, written at exit where it runs
// then (its own directory, once the entry routine has changed to it).
TEST_F(TProgrammerConfigTest, FollowsTheCurrentDirectory) {
    const fs::path saved = fs::current_path();
    const fs::path startedIn = dir / "started";
    const fs::path programIn = dir / "program";
    fs::create_directory(startedIn);
    fs::create_directory(programIn);
    writeBytes(startedIn / "vorpager.CFG", "1\n0\n1\n*.S19\n\n");
    fs::current_path(startedIn);
    {
        // No directory is given, so the name is looked up in the current one, here `started`.
        TProgrammerConfig config(palettes);
        EXPECT_EQ(config.port(), 1);
        // Changed while the object is alive, so the destructor's save happens in the new
        // directory.
        fs::current_path(programIn);
    }
    // Goes back before the fixture removes the directory, so that later tests do not run inside a
    // deleted one.
    fs::current_path(saved);
    // The file that was read must stay as it was, still without palettes, while its settings turn
    // up under the standard name in the other directory.
    EXPECT_EQ(readBytes(startedIn / "vorpager.CFG"), "1\n0\n1\n*.S19\n\n");
    EXPECT_EQ(line(readBytes(programIn / "Vorpager.cfg"), 4), "*.S19");
}

// A FIFO under the name would block a plain open for reading until a writer came.
TEST_F(TProgrammerConfigTest, SomethingOtherThanAFileIsNotWaitedFor) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    {
        TProgrammerConfig config(palettes, dir);
        EXPECT_EQ(config.fileMask(), "*.CPG");
    }
    // The save has put an ordinary file in the place of the FIFO.
    EXPECT_TRUE(fs::is_regular_file(file()));
}

// Whatever the file held, the program starts, and what it writes back reads as what it had.
TEST_F(TProgrammerConfigTest, RandomFilesAreReadAndRewrittenWhole) {
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, 500)(random), '\0');
        for (char& c : bytes) {
            const int pick = byte(random);
            // Fifty of the 256 picks give a line feed and fifty a digit from 0 to 3, the valid
            // ports, so that a good share of the files has something to keep.
            c = pick < 50    ? '\n'
                : pick < 100 ? static_cast<char>('0' + pick % 4)
                             : static_cast<char>(byte(random));
        }
        // The round before left the file read-only, which would keep an ordinary user from opening
        // it for writing.
        fs::remove(file());
        writeBytes(file(), bytes);
        TPaletteSet set;
        int port = -1;
        std::string mask;
        {
            // The values are taken while the object lives. Its destructor then rewrites the file,
            // which is read back after the block.
            TProgrammerConfig config(set, dir);
            port = config.port();
            mask = config.fileMask();
            EXPECT_TRUE(TConfigRecord::isValidPort(port));
            EXPECT_TRUE(TConfigRecord::isValidMask(mask));
        }
        const TConfigRecord written = TConfigFileFormat::parse(readBytes(file()));
        EXPECT_EQ(written.port, port);
        EXPECT_EQ(written.mask, mask);
        // `set` holds the palettes as they were loaded, defaults included where the file had none
        // that could be read, and the rewritten file must give the same.
        EXPECT_EQ(written.palettes, set);
        ASSERT_FALSE(HasFailure()) << "round " << round;
    }
}
