#pragma once

#include "platform/terminal/headless/THeadlessTerminal.h"

#include <gtest/gtest.h>

#include <string>

// Whole-screen reference files: the character grid (as UTF-8 glyphs), a grid of hex
// attributes and the cursor, in plain text so that a diff is readable. With the environment
// variable VORPAGER_UPDATE_GOLDEN=1 the files are (re)written instead of compared; a person
// then reviews them.
class TGoldenScreen {
public:
    static std::string render(const THeadlessTerminal& terminal);
    // Compares the terminal with the file; a failure names the rows and columns that differ.
    static ::testing::AssertionResult matches(const THeadlessTerminal& terminal,
                                              const std::string& path);
    static bool updating();
};
