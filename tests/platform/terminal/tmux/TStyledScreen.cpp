/*
 * Turns captured terminal rows into cells that carry their colours. TStyledScreen::parse hands the
 * rows in order to parseRow, which splits text from escape sequences and lets applySgr change the
 * running style. One style object is passed by reference through all of them, so the rows have to
 * be parsed from top to bottom.
 */
#include "tests/platform/terminal/tmux/TStyledScreen.h"

#include "tests/platform/terminal/TUnicodeText.h"

#include <cstdlib>

namespace {

void applySgr(const std::vector<int>& params, TStyledCell& style) {
    for (size_t i = 0; i < params.size(); ++i) {
        const int p = params[i];
        if (p == 0) {
            style = TStyledCell{};
        } else if (p == 1) {
            style.bold = true;
        } else if (p == 22) {
            style.bold = false;
        } else if (p >= 30 && p <= 37) {
            style.fg = p - 30;
        } else if (p == 39) {
            style.fg = -1;
        } else if (p >= 40 && p <= 47) {
            style.bg = p - 40;
        } else if (p == 49) {
            style.bg = -1;
        } else if (p >= 90 && p <= 97) {
            // Bright colours follow the eight plain ones: 93 becomes 11.
            style.fg = p - 90 + 8;
        } else if (p >= 100 && p <= 107) {
            style.bg = p - 100 + 8;
        } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
            (p == 38 ? style.fg : style.bg) = params[i + 2];
            // Steps over the 5 and the colour number, which would otherwise be read as codes of
            // their own.
            i += 2;
        } else if ((p == 38 || p == 48) && i + 4 < params.size() && params[i + 1] == 2) {
            i += 4; // true colour: not what the driver sends
        }
    }
}

std::vector<TStyledCell> parseRow(const std::string& line, TStyledCell& style) {
    std::vector<TStyledCell> cells;
    std::string text;
    // Bytes are collected and decoded together, since a character may take several. It has to run
    // before the style changes, or earlier text would get the later colours.
    auto flushText = [&] {
        for (char32_t c : unicodetext::fromUtf8(text)) {
            TStyledCell cell = style;
            cell.ch = c;
            cells.push_back(cell);
        }
        text.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\x1b' || i + 1 >= line.size() || line[i + 1] != '[') {
            text.push_back(line[i]);
            continue;
        }
        flushText();
        size_t j = i + 2;
        std::vector<int> params;
        std::string number;
        while (j < line.size() && ((line[j] >= '0' && line[j] <= '9') || line[j] == ';')) {
            if (line[j] == ';') {
                params.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
                number.clear();
            } else {
                number.push_back(line[j]);
            }
            ++j;
        }
        // The last number has no semicolon after it. An empty one counts as 0, so ESC [m resets
        // the style.
        params.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
        if (j < line.size() && line[j] == 'm') {
            applySgr(params, style);
        }
        // Leaves i on the final byte, which the loop's own step then passes; sequences that do not
        // end in m are dropped this way too.
        i = j;
    }
    flushText();
    return cells;
}

} // namespace

std::vector<std::vector<TStyledCell>> TStyledScreen::parse(const std::vector<std::string>& rows) {
    std::vector<std::vector<TStyledCell>> screen;
    TStyledCell style;
    for (const std::string& line : rows) {
        screen.push_back(parseRow(line, style));
    }
    return screen;
}
