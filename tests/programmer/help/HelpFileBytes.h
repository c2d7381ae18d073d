#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Help files made byte by byte for the tests, from the file's format rather than from the
// program's builder: a count, the offsets, then each topic's length and text (numbers 32-bit
// little-endian).
namespace helptest {

inline void putWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

inline std::string word(std::uint32_t value) {
    std::string out;
    putWord(out, value);
    return out;
}

// A well-formed file of these topics, in order.
inline std::string helpFileOf(const std::vector<std::string>& topics) {
    std::string out;
    putWord(out, static_cast<std::uint32_t>(topics.size()));
    std::uint32_t offset = 4 + 4 * static_cast<std::uint32_t>(topics.size());
    for (const std::string& t : topics) {
        putWord(out, offset);
        offset += 4 + static_cast<std::uint32_t>(t.size());
    }
    for (const std::string& t : topics) {
        putWord(out, static_cast<std::uint32_t>(t.size()));
        out += t;
    }
    return out;
}

// n lines "<prefix> 1" ... "<prefix> n", each ended by a line feed.
inline std::string numberedLines(const std::string& prefix, int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        out += prefix + " " + std::to_string(i) + "\n";
    }
    return out;
}

} // namespace helptest
