#pragma once

#include <cstddef>
#include <string>

// Control bytes made visible, for failure messages and dumps: ESC as \e, the others as ^X.
// At most `limit` characters, then "...".
inline std::string visibleBytes(const std::string& bytes, size_t limit = std::string::npos) {
    std::string out;
    for (unsigned char c : bytes) {
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        if (c == 0x1b) {
            out += "\\e";
        } else if (c < 0x20 || c == 0x7f) {
            out += "^" + std::string(1, static_cast<char>(c ^ 0x40));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
