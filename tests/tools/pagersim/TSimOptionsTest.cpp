/*
 * Tests the simulator's command line through parse(), which fills the options or returns false
 * with an error text. Accepted values are checked in the form the pager uses them, and refused
 * ones must always come with a message. One test also compares the usage text with the manual page
 * and feeds each option found there to parse().
 */
#include "tools/pagersim/TSimOptions.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every --word in a text.
std::set<std::string> optionsIn(const std::string& text) {
    // A letter must follow the two dashes, so a bare "--" is not taken for an option. The set
    // drops repeated mentions.
    static const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

} // namespace

TEST(TSimOptions, TakesTheCommandLineOfTheRunScript) {
    TSimOptions options;
    std::string error;
    ASSERT_TRUE(options.parse({"--link", "./COM1", "--store", "./simulated-pager.cpg"}, error));
    EXPECT_EQ(options.link, "./COM1");
    EXPECT_EQ(options.store, "./simulated-pager.cpg");
    EXPECT_FALSE(options.fast);
    EXPECT_EQ(options.fault, TSimOptions::Fault::none);
}

TEST(TSimOptions, ThePasswordIsTakenAsThePromptWouldTakeIt) {
    TSimOptions options;
    std::string error;
    ASSERT_TRUE(options.parse({"--password", "ab 12", "--retries", "5"}, error));
    // Lower case is accepted and turned into capitals; the space inside is kept.
    EXPECT_EQ(options.password, "AB 12");
    EXPECT_EQ(options.retries, 5u);
}

TEST(TSimOptions, TakesTheSerialNumberAsThePagerHoldsItAndTheFreshPagers) {
    TSimOptions options;
    std::string error;
    ASSERT_TRUE(options.parse({"--serial", "42", "--fresh-pagers"}, error)) << error;
    // Already padded to ten digits by parse(), so later code need not do it again.
    EXPECT_EQ(options.serial, "0000000042");
    EXPECT_TRUE(options.freshPagers);

    TSimOptions plain;
    ASSERT_TRUE(plain.parse({}, error));
    EXPECT_EQ(plain.serial, "");
    EXPECT_FALSE(plain.freshPagers);
}

// The manual page names every option the usage does, and the usage none the program
// would refuse.
TEST(TSimOptions, TheUsageAndTheManualPageNameTheSameOptions) {
    std::ifstream in(PAGERSIM_MAN_PAGE);
    ASSERT_TRUE(in) << PAGERSIM_MAN_PAGE;
    std::ostringstream text;
    text << in.rdbuf();
    // The page's source writes a hyphen in an option as a backslash and a hyphen. Without this
    // step the pattern for options would not match those names.
    const std::string page = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
    const std::set<std::string> usage = optionsIn(TSimOptions::usage());
    EXPECT_EQ(optionsIn(page), usage);
    EXPECT_TRUE(usage.contains("--serial"));
    EXPECT_TRUE(usage.contains("--fresh-pagers"));

    const std::string shown = TSimOptions::usage();
    for (const std::string& name : usage) {
        SCOPED_TRACE(name);
        // The word after an option in the usage is its value when it is in capitals.
        const std::size_t at = shown.find(name + " ");
        const bool takesValue =
            at != std::string::npos &&
            std::isupper(static_cast<unsigned char>(shown[at + name.size() + 1]));
        std::vector<std::string> args{name};
        if (takesValue) {
            // "1" is a value that each option with an argument can take, be it a number, a
            // password or a name.
            args.emplace_back("1");
        }
        TSimOptions options;
        std::string error;
        const bool parsed = options.parse(args, error);
        // Asking for help or the version may end parse() with false, and then its flag shows that
        // the option was known.
        EXPECT_TRUE(parsed || options.help || options.version) << error;
    }
}

TEST(TSimOptions, RefusesWhatItCannotUse) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--link"},
             {"--software", "256"},
             {"--software", "x"},
             {"--version", "9"}, // the software version's old spelling
             {"--fast", "--version"},
             {"--retries", "193"}, // would read as the acceptance byte
             {"--password", "SECRET!"},
             {"--password", "ELEVENCHARS"},
             {"--serial"},
             {"--serial", ""},
             {"--serial", "12345678901"},
             {"--serial", "12a"},
             {"--serial", "-5"},
             {"--dead-line", "--hang-up"}}) {
        TSimOptions options;
        std::string error;
        EXPECT_FALSE(options.parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
