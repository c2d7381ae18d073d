#pragma once

#include "programmer/setup/config/TPaletteSet.h"

#include <cstddef>
#include <string>
#include <string_view>

// Everything Vorpager.cfg holds, with the values of a freshly created file as defaults.
struct TConfigRecord {
    static constexpr int defaultPort = 0;
    static constexpr int defaultPrinter = 0;
    static constexpr int defaultSound = 1;
    static constexpr std::string_view defaultMask = "*.CPG";
    // The file dialogs keep the mask in an 84-byte buffer.
    static constexpr std::size_t maxMaskLength = 83;

    static bool isValidPort(long value) { return value >= 0 && value <= 3; }
    static bool isValidPrinter(long value) { return value >= 0 && value <= 1; }
    static bool isValidSound(long value) { return value >= 0 && value <= 1; }
    // One word of printable characters: the mask is stored as a line of its own, so a blank,
    // a line feed or another control byte in it would break the layout of the file.
    static bool isValidMask(std::string_view mask);

    int port = defaultPort;       // 0 to 3 = COM1 to COM4
    int printer = defaultPrinter; // 0, 1 = LPT1, LPT2
    int sound = defaultSound;     // 1 = beep before every message box
    std::string mask{defaultMask};
    std::string passwordHash; // empty = no password
    TPaletteSet palettes;

    bool operator==(const TConfigRecord&) const = default;
};
