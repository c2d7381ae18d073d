#include "platform/views/ViewHelpers.h"

#include "platform/terminal/KeyCodes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Paired by position with arrowCodes: an entry added, removed or moved here needs the same change
// there.
const ushort ctrlCodes[] = {kb::CtrlS, kb::CtrlD, kb::CtrlE, kb::CtrlX, kb::CtrlA, kb::CtrlF,
                            kb::CtrlG, kb::CtrlV, kb::CtrlR, kb::CtrlC, kb::CtrlH};
const ushort arrowCodes[] = {kb::Left, kb::Right, kb::Up,   kb::Down, kb::Home, kb::End,
                             kb::Del,  kb::Ins,   kb::PgUp, kb::PgDn, kb::Back};

// Scan codes 0x10 to 0x32 in keyboard order; a zero marks a scan code without a letter.
const char altCodes1[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
// Scan codes 0x78 to 0x83.
const char altCodes2[] = "1234567890-=";

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

ushort ctrlToArrow(ushort keyCode) {
    for (std::size_t i = 0; i < sizeof(ctrlCodes) / sizeof(ctrlCodes[0]); ++i) {
        // Just the character byte is compared, so the scan code in the high byte does not matter.
        if ((keyCode & 0x00FF) == ctrlCodes[i]) {
            return arrowCodes[i];
        }
    }
    return keyCode;
}

char getAltChar(ushort keyCode) {
    if ((keyCode & 0xFF) == 0) {
        int scan = keyCode >> 8;
        if (scan == 2) {
            return '\xF0';
        }
        if (scan >= 0x10 && scan <= 0x32) {
            // The zeros keep the index in step: scan 0x1E gives 0x1E - 0x10 = 14, which is 'A'.
            return altCodes1[scan - 0x10];
        }
        if (scan >= 0x78 && scan <= 0x83) {
            return altCodes2[scan - 0x78];
        }
    }
    return 0;
}

ushort getAltCode(char c) {
    // Without this test a zero would match the first gap in altCodes1 and come back as a key code.
    if (c == 0) {
        return 0;
    }
    c = upper(c);
    if (static_cast<unsigned char>(c) == 0xF0) {
        return 0x0200;
    }
    for (std::size_t i = 0; i < sizeof(altCodes1) - 1; ++i) {
        if (altCodes1[i] == c) {
            return static_cast<ushort>((i + 0x10) << 8);
        }
    }
    for (std::size_t i = 0; i < sizeof(altCodes2) - 1; ++i) {
        if (altCodes2[i] == c) {
            return static_cast<ushort>((i + 0x78) << 8);
        }
    }
    return 0;
}

std::size_t cstrlen(const char* s) {
    std::size_t n = 0;
    if (s != nullptr) {
        for (; *s != '\0'; ++s) {
            if (*s != '~') {
                ++n;
            }
        }
    }
    return n;
}

char hotKey(const char* s) {
    if (s == nullptr) {
        return 0;
    }
    const char* p = std::strchr(s, '~');
    return (p != nullptr && p[1] != '\0') ? upper(p[1]) : '\0';
}

void copyItemText(char* dest, std::string_view text, int maxLen) {
    // dest needs room for n + 1 characters, so maxLen + 1 at the most.
    const std::size_t n = maxLen > 0 ? std::min(text.size(), static_cast<std::size_t>(maxLen)) : 0;
    if (n > 0) { // an empty view's data may be null, which memcpy must never see
        std::memcpy(dest, text.data(), n);
    }
    dest[n] = '\0';
}
