/*
 * Decodes the captured rows once into one code point per cell, so that a column is a plain index.
 * The queries work on these decoded rows and encode what they return as UTF-8 again.
 */
#include "tests/programmer/options/tmux/TScreenText.h"

#include "tests/platform/terminal/TUnicodeText.h"

TScreenText::TScreenText(const std::vector<std::string>& utf8Rows) {
    for (const std::string& r : utf8Rows) {
        rows_.push_back(unicodetext::fromUtf8(r));
    }
}

std::string TScreenText::text(int x, int y, int n) const {
    // Starting from blanks means that cells off the screen need no case of their own: x = -2 with
    // n = 5 gives two blanks and then the row's first three cells. A negative n gives an empty
    // text.
    std::u32string cells(static_cast<size_t>(n > 0 ? n : 0), U' ');
    if (y >= 0 && static_cast<size_t>(y) < rows_.size()) {
        const std::u32string& r = rows_[static_cast<size_t>(y)];
        for (int i = 0; i < n; ++i) {
            const int at = x + i;
            if (at >= 0 && static_cast<size_t>(at) < r.size()) {
                cells[static_cast<size_t>(i)] = r[static_cast<size_t>(at)];
            }
        }
    }
    return unicodetext::toUtf8(cells);
}

bool TScreenText::blank(int x, int y, int width, int height) const {
    for (int row = y; row < y + height; ++row) {
        // Comparing bytes is enough, because a blank is a single byte in UTF-8.
        if (text(x, row, width) != std::string(static_cast<size_t>(width), ' ')) {
            return false;
        }
    }
    return true;
}

bool TScreenText::contains(const std::string& utf8) const {
    const std::u32string wanted = unicodetext::fromUtf8(utf8);
    // The text must lie within one row; a text broken over two rows is not found.
    for (const std::u32string& r : rows_) {
        if (r.find(wanted) != std::u32string::npos) {
            return true;
        }
    }
    return false;
}

std::string TScreenText::row(int y) const {
    return y >= 0 && static_cast<size_t>(y) < rows_.size()
               ? unicodetext::toUtf8(rows_[static_cast<size_t>(y)])
               : std::string();
}

std::string TScreenText::dump() const {
    std::string out;
    for (size_t y = 0; y < rows_.size(); ++y) {
        out += (y < 10 ? " " : "") + std::to_string(y) + " " + unicodetext::toUtf8(rows_[y]) + "\n";
    }
    return out;
}

int TScreenText::cells(const std::string& utf8) {
    return static_cast<int>(unicodetext::fromUtf8(utf8).size());
}
