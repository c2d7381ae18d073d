/*
 * Turns code page 437 text into UTF-8 and JSON strings, flattens message texts to one line, and
 * trims and compares what a user typed. The functions keep no state; jsonString builds on
 * utf8Text.
 */
#include "tools/cpg/CpgText.h"

#include "tools/cpg/TCpgListing.h"

#include "platform/terminal/TCodePage437.h"
#include "programmer/shell/data/MessageTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Three bytes are the longest form made, which reaches U+FFFF and so covers code page 437. U+00E9
// takes the middle branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string utf8Text(std::string_view cp437) {
    std::string out;
    for (const char c : cp437) {
        const auto u = static_cast<unsigned char>(c);
        appendUtf8(out, (u >= 32 && u < 127) ? char32_t(u) : TCodePage437::toUnicode(u));
    }
    return out;
}

std::string jsonString(std::string_view cp437) {
    return TCpgListing::jsonText(utf8Text(cp437));
}

std::string plainMessage(Msg message) {
    std::string out;
    // One line is cut off per pass; blank ones add nothing, so no double spaces arise between the
    // joined lines.
    std::string_view text = messageText(message);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.front() == '\x03' || line.front() == ' ')) {
            line.remove_prefix(1);
        }
        while (!line.empty() && line.back() == ' ') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            out += (out.empty() ? "" : " ") + std::string(line);
        }
    }
    return out;
}

// The result points into the caller's text and is valid no longer than that text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool sameText(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts keep bytes above 127 from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
