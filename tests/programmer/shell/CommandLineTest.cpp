/*
 * Checks how the programmer reads its command line and enters its start directory, without running
 * the application. Two tables of argument lists go through argumentsValid() and versionAsked(),
 * each list first laid out as main() would receive it: program name in front, null pointer at the
 * end. The directory tests change the current directory of the whole process, so their fixture
 * saves it, works in a fresh temporary directory and goes back before removing that.
 */
#include "programmer/shell/data/CommandLine.h"
#include "programmer/shell/data/StartDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Arguments {
    std::vector<const char*> words; // after the program name
    bool valid;
};

// A word passes when it starts with a slash or a hyphen followed by F in either case; what comes
// after the letter does not matter, so "/Fxyz" is valid. One bad word spoils the whole list,
// wherever it stands.
const Arguments commandLines[] = {
    {{}, true},
    {{"/F"}, true},
    {{"/f"}, true},
    {{"-F"}, true},
    {{"-f"}, true},
    {{"/Fxyz"}, true},
    {{"-f", "/F"}, true},
    {{"x"}, false},
    {{"/F", "x"}, false},
    {{"x", "/F"}, false},
    {{"/F", "x", "-f"}, false},
    {{"/"}, false},
    {{"-"}, false},
    {{""}, false},
    {{"F"}, false},
    {{"/G"}, false},
    {{"--f"}, false},
    {{"\\F"}, false},
    // --version alone ends the program before this check; anywhere else it is not accepted.
    {{"--version"}, false},
    {{"/F", "--version"}, false},
};

bool check(const Arguments& arguments) {
    std::vector<const char*> argv = {"vorpager"};
    argv.insert(argv.end(), arguments.words.begin(), arguments.words.end());
    // Counted before the null pointer is added, since argc does not include it.
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    return argumentsValid(argc, argv.data());
}

// Puts the current directory back whatever a test does with it.
class CurrentDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        saved = fs::current_path();
        char pattern[] = "/tmp/vpstart.XXXXXX";
        // mkdtemp() writes the final name into the buffer, so the pattern must be an array and not
        // a string literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // Resolved because the tests compare it with current_path(), which returns a path without
        // links; they would differ if /tmp were a link.
        temp = fs::canonical(pattern);
    }
    void TearDown() override {
        // The directory is left before it is deleted, so the process is not standing in a removed
        // one.
        fs::current_path(saved);
        fs::remove_all(temp);
    }
    fs::path saved;
    fs::path temp;
};

} // namespace

TEST(CommandLineTest, AcceptsOnlyTheFSwitch) {
    for (const Arguments& arguments : commandLines) {
        std::string shown;
        for (const char* word : arguments.words) {
            shown += std::string("'") + word + "' ";
        }
        EXPECT_EQ(check(arguments), arguments.valid) << shown;
    }
}

TEST(CommandLineTest, OnlyTheWordVersionAloneAsksForTheVersion) {
    const struct {
        std::vector<const char*> words;
        bool asked;
    } cases[] = {
        {{"--version"}, true},        {{}, false},
        {{"--version", "/F"}, false}, {{"/F", "--version"}, false},
        {{"--Version"}, false},       {{"-version"}, false},
        {{"--version="}, false},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"vorpager"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const int argc = static_cast<int>(argv.size());
        argv.push_back(nullptr);
        EXPECT_EQ(versionAsked(argc, argv.data()), c.asked) << testing::PrintToString(c.words);
    }
}

TEST(CommandLineTest, NoArgumentVectorAtAllIsValid) {
    // A count of zero means that even the program name is missing.
    const char* const none[] = {nullptr};
    EXPECT_TRUE(argumentsValid(0, none));
}

TEST_F(CurrentDirectoryTest, EntersTheDirectoryOfTheProgramFile) {
    // The test program stands in for the programmer: its own file lies in its start directory.
    EXPECT_TRUE(fs::exists(startDirectory() / "shell_data_tests"));

    ASSERT_TRUE(enterStartDirectory(temp));
    EXPECT_EQ(fs::current_path(), temp);

    // Starts from elsewhere, so that ending up in the start directory is the work of
    // checkArguments().
    fs::current_path(temp);
    const char* const argv[] = {"vorpager", "/F", nullptr};
    EXPECT_TRUE(checkArguments(2, argv));
    EXPECT_EQ(fs::current_path(), fs::canonical(startDirectory()));
}

TEST_F(CurrentDirectoryTest, StaysWhereItWasWhenTheDirectoryIsGone) {
    fs::current_path(temp);
    EXPECT_FALSE(enterStartDirectory(temp / "missing"));
    EXPECT_EQ(fs::current_path(), temp);
}
