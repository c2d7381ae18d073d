#pragma once

#include <string>
#include <vector>

// One capture of the terminal as a grid of cells, so that a test can look at the text a
// window puts at a column and row (tmux gives rows of UTF-8, where bytes are not columns).
class TScreenText {
public:
    explicit TScreenText(const std::vector<std::string>& utf8Rows);

    // The n cells from column x of row y as UTF-8; cells beyond the screen are blanks.
    std::string text(int x, int y, int n) const;
    // True when every cell of the rectangle is a blank.
    bool blank(int x, int y, int width, int height) const;
    bool contains(const std::string& utf8) const;
    std::string row(int y) const;
    // The screen with row numbers, for failure messages.
    std::string dump() const;
    // How many cells a UTF-8 text takes (one a code point: the screen has no wide glyphs).
    static int cells(const std::string& utf8);

private:
    std::vector<std::u32string> rows_;
};
