#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The few codeplug encodings the default codeplug needs, computed from their definitions
// (polynomial division, packed digits, the clock search) rather than from tables, so that
// they cross-check the codeplug model's own.
namespace mkcodeplug {

// A ZYRA(tm) address codeword: the 21-bit information word, ten BCH(31,21) check bits of
// the generator X^10 + X^7 + X^5 + X^4 + X^2 + X + 1 above it, and an even-parity bit 31.
uint32_t zyraCodeword(uint32_t information);

// The two codewords of a capcode: short addresses (below 2,101,249) have a second codeword
// of 0.
std::array<uint32_t, 2> addressCodewords(uint32_t capcode);
bool isLongAddress(uint32_t capcode);

// The default phase (0 = A) and frame of a capcode.
constexpr uint8_t defaultPhase(uint32_t capcode) {
    return uint8_t(capcode / 4 % 4);
}
constexpr uint8_t defaultFrame(uint32_t capcode) {
    return uint8_t(capcode / 16 % 128);
}

// Eight packed BCD digits of the frequency in units of 10 Hz, the first digit highest.
std::array<uint8_t, 4> bcdFrequency(uint32_t hertz);

// The code of the pager clock whose harmonics keep furthest from the receive frequency.
uint8_t selectClockCode(uint32_t hertz);

// The stored form of the clock-scaled timer value v (6 to 12) for a clock code.
uint8_t clockScaledTimer(uint8_t clockCode, int v);

// The reacquisition timeout word: minutes in the upper eleven bits, big-endian.
std::array<uint8_t, 2> reacquisitionWord(int minutes);

// The codeplug's display codes: 0 to 9 digits, 12 space, 13 dash.
uint8_t displayCode(char c);

} // namespace mkcodeplug
