#pragma once

#include "tests/programmer/options/tmux/TSRecordImage.h"

#include <cstdint>
#include <string>
#include <vector>

// The codeplug's bits as its field map lays them out, written for the tests from the
// format alone: bit b of byte n has the mask 1 << b, a field runs upward from its first bit
// into the following bytes, numbers of several bytes are big-endian.
class TCodeplugBits {
public:
    struct Range {
        int byte;
        int bit;
        int width;
    };

    // The `width` bits (at most 32) from bit `bit` of byte `byte`, field bit k as bit k.
    static uint32_t field(const TImage& image, int byte, int bit, int width);
    static void setField(TImage& image, int byte, int bit, int width, uint32_t value);
    // The bits no option owns: the reserved lines of the field map and bit 0 of byte 9.
    static const std::vector<Range>& reserved();
    // The eight bytes of an address (capcode): two BCH(31,21) codewords, big-endian.
    static std::vector<uint8_t> addressBytes(uint32_t capcode);
    // "93100000" (d1..d8, units of 10 Hz) as four bytes of packed BCD.
    static std::vector<uint8_t> frequencyBytes(const std::string& digits);
    // Every bit of `a` and `b` that differs, "byte 12 bit 7: 0 -> 1", one a line.
    static std::string differences(const TImage& a, const TImage& b);
};
