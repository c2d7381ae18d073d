/*
 * Parses simulator command lines and checks the resulting options, or that a refused one leaves an
 * error text.
 */
#include "tools/pagersim/TSimOptions.h"

#include <gtest/gtest.h>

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
    // Lower case letters are raised to capitals; the blank and the digits stay.
    EXPECT_EQ(options.password, "AB 12");
    EXPECT_EQ(options.retries, 5u);
}

TEST(TSimOptions, RefusesWhatItCannotUse) {
    // 256 is one past what a byte holds, ELEVENCHARS has 11 characters where a password has 10,
    // and two faults cannot be chosen together.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--link"},
             {"--version", "256"},
             {"--version", "x"},
             {"--retries", "193"}, // would read as the acceptance byte
             {"--password", "SECRET!"},
             {"--password", "ELEVENCHARS"},
             {"--dead-line", "--hang-up"}}) {
        TSimOptions options;
        std::string error;
        EXPECT_FALSE(options.parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
