#pragma once

#include <array>
#include <cstdint>

// The two 32-bit codewords in which the pager holds an address (capcode). Each carries a
// 21-bit information word in bits 0 to 20, the BCH(31,21) check bits of generator
// X^10 + X^7 + X^5 + X^4 + X^2 + X + 1 in bits 21 to 30, and even parity in bit 31.
class TAddressCodeword {
public:
    // Smallest capcode stored as a long address.
    static constexpr uint32_t longThreshold = 2101249;

    // The check and parity bits of information bit i alone; the bits of a word are the
    // exclusive-or of those of its information bits.
    static constexpr std::array<uint32_t, 21> parity = {
        0x96E00000, 0xADC00000, 0xDB800000, 0x21E00000, 0x43C00000, 0x91600000, 0xA2C00000,
        0xC5800000, 0x1DE00000, 0x3BC00000, 0x77800000, 0xF9E00000, 0x65200000, 0xDCA00000,
        0x2FA00000, 0x5F400000, 0xA8600000, 0xD0C00000, 0x37600000, 0x6EC00000, 0xCB600000,
    };

    // Check and parity bits of a 21-bit information word (bits above 20 are ignored).
    static uint32_t check(uint32_t information);
    // The information word with its check and parity bits.
    static uint32_t codeword(uint32_t information) {
        return (information & 0x1FFFFFu) | check(information);
    }

    // Both codewords of a capcode that is already limited; the second is 0 for a short one.
    static void encode(uint32_t capcode, uint32_t& word1, uint32_t& word2);
    // The capcode two codewords stand for, as the signed 32-bit number the pager's format
    // gives; long when word2 is not 0. Defined for any pair of words.
    static int32_t decode(uint32_t word1, uint32_t word2);
};
