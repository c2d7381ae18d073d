/*
 * Turns a terminal's state into text with a fixed line layout and compares that text, byte for
 * byte, with a reference file. A comparison renders first, then either writes the file or reads it
 * back. Only when the two texts differ are they split into lines and walked to explain where. That
 * walk finds rows by line number, so it depends on the order in which the rendering writes its
 * lines: change the two together.
 */
#include "tests/support/TGoldenScreen.h"

#include "tests/support/Cp437.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const char* shapeName(CursorShape s) {
    switch (s) {
    case CursorShape::Underline:
        return "underline";
    case CursorShape::Block:
        return "block";
    case CursorShape::Hidden:
        break;
    }
    return "hidden";
}

// The newline that ends the last line adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        out.push_back(line);
    }
    return out;
}

// The glyphs of one UTF-8 line, one string per cell.
std::vector<std::string> glyphsOf(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        auto c = static_cast<unsigned char>(line[i]);
        // The lead byte gives the length of the sequence, so an index into the result is a screen
        // column and not a byte offset. A box-drawing glyph that starts with 0xE2 takes three
        // bytes but counts as one cell.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(line.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

bool TGoldenScreen::updating() {
    const char* v = std::getenv("VORPAGER_UPDATE_GOLDEN");
    // Unset, empty and "0" all mean compare; any other value, even "no", means rewrite.
    return v != nullptr && *v != '\0' && std::string(v) != "0";
}

std::string TGoldenScreen::render(const THeadlessTerminal& t) {
    std::ostringstream out;
    out << "size " << t.width() << ' ' << t.height() << '\n';
    out << "cursor " << t.cursorX() << ' ' << t.cursorY() << ' ' << shapeName(t.cursorShape())
        << '\n';
    out << "chars\n";
    for (int y = 0; y < t.height(); ++y) {
        out << cp437ToUtf8(t.row(y)) << '\n';
    }
    out << "attrs\n";
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            // Two digits and the terminating null. With a fixed two digits per cell, the attribute
            // of column x starts at character 2 * x of its line.
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", t.attr(x, y));
            out << hex;
        }
        out << '\n';
    }
    return out.str();
}

::testing::AssertionResult TGoldenScreen::matches(const THeadlessTerminal& terminal,
                                                  const std::string& path) {
    const std::string actual = render(terminal);
    if (updating()) {
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "no golden file " << path << " (run with VORPAGER_UPDATE_GOLDEN=1 to make it)";
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string expected = buffer.str();
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }

    std::vector<std::string> e = lines(expected);
    std::vector<std::string> a = lines(actual);
    std::ostringstream why;
    why << "screen differs from " << path << ":\n";
    int reported = 0;
    const int limit = 12;
    const int h = terminal.height();
    if (e.size() < a.size()) {
        why << "  the file is shorter than a screen of " << terminal.width() << " x " << h << "\n";
    }
    for (size_t i = 0; i < a.size() && i < e.size() && reported < limit; ++i) {
        if (a[i] == e[i]) {
            continue;
        }
        if (i < 3) {
            why << "  header line " << i + 1 << ": expected '" << e[i] << "', found '" << a[i]
                << "'\n";
            ++reported;
            continue;
        }
        bool isChars = i >= 3 && static_cast<int>(i) < 3 + h;
        int row = isChars ? static_cast<int>(i) - 3 : static_cast<int>(i) - 4 - h;
        if (isChars) {
            std::vector<std::string> eg = glyphsOf(e[i]);
            std::vector<std::string> ag = glyphsOf(a[i]);
            for (size_t c = 0; c < ag.size() && reported < limit; ++c) {
                std::string want = c < eg.size() ? eg[c] : "(nothing)";
                if (ag[c] != want) {
                    why << "  row " << row << ", column " << c << ": character expected '" << want
                        << "', found '" << ag[c] << "'\n";
                    ++reported;
                }
            }
        } else if (static_cast<int>(i) > 3 + h) {
            // Steps over digit pairs, so c / 2 is the column: a difference at character 46 is
            // reported as column 23.
            for (size_t c = 0; c + 1 < a[i].size() && reported < limit; c += 2) {
                std::string want = c + 1 < e[i].size() ? e[i].substr(c, 2) : "--";
                if (a[i].substr(c, 2) != want) {
                    why << "  row " << row << ", column " << c / 2 << ": attribute expected 0x"
                        << want << ", found 0x" << a[i].substr(c, 2) << "\n";
                    ++reported;
                }
            }
        }
    }
    if (reported == limit) {
        why << "  (more differences not shown)\n";
    }
    return ::testing::AssertionFailure() << why.str();
}
