#pragma once

#include <cstdint>

// One escape sequence a terminal sent, split into its parts: ESC [ < 0 ; 12 ; 5 M is a CSI
// with prefix '<', parameters 0, 12, 5 and final 'M'.
struct TControlSequence {
    enum class Type : uint8_t {
        Csi,     // ESC [ ...
        Ss3,     // ESC O ...
        LinuxFn, // ESC [ [ A to E: the Linux console's F1 to F5
        X10Mouse // ESC [ M and three bytes: a mouse report without SGR coding
    };
    static constexpr int maxParams = 8;

    Type type = Type::Csi;
    char prefix = 0; // '<', '=', '>' or '?' before the parameters
    char intermediate = 0;
    char final = 0;
    int count = 0;              // parameters given (an empty one counts, as -1)
    int params[maxParams] = {}; // -1 where a parameter was left empty
    uint8_t mouse[3] = {};      // the raw bytes of an X10 mouse report

    // Parameter i, or fallback when missing or empty.
    int param(int i, int fallback) const {
        return i >= 0 && i < count && params[i] >= 0 ? params[i] : fallback;
    }
};
