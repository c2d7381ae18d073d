/*
 * Turns numbers into the codeplug's bits and back. field and setField share one rule, the absolute
 * bit number byte * 8 + bit + k, so what one writes the other reads. addressBytes splits a capcode
 * into two 21-bit numbers, codeword adds their check bits and bigEndian appends the bytes. Indexes
 * are not checked, so a field must lie inside the image.
 */
#include "tests/programmer/options/tmux/TCodeplugBits.h"

namespace {

// The check bits of each information bit: the BCH(31,21) remainder in bits 21 to 30 and
// the even parity in bit 31.
constexpr uint32_t parity[21] = {
    0x96E00000, 0xADC00000, 0xDB800000, 0x21E00000, 0x43C00000, 0x91600000, 0xA2C00000,
    0xC5800000, 0x1DE00000, 0x3BC00000, 0x77800000, 0xF9E00000, 0x65200000, 0xDCA00000,
    0x2FA00000, 0x5F400000, 0xA8600000, 0xD0C00000, 0x37600000, 0x6EC00000, 0xCB600000};

// The code is linear, so the check of a number is the XOR of the checks of its set bits: 0x8001
// has bits 0 and 15, and 0x96E00000 ^ 0x5F400000 gives 0xC9A00000.
uint32_t codeword(uint32_t information) {
    uint32_t check = 0;
    for (int i = 0; i < 21; ++i) {
        if ((information >> i) & 1) {
            check ^= parity[i];
        }
    }
    // The information must stay below 1 << 21, or its upper bits would mix with the check bits
    // here.
    return information | check;
}

void bigEndian(std::vector<uint8_t>& out, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(word >> shift));
    }
}

} // namespace

uint32_t TCodeplugBits::field(const TImage& image, int byte, int bit, int width) {
    uint32_t value = 0;
    for (int k = 0; k < width; ++k) {
        const int at = byte * 8 + bit + k;
        if ((image[static_cast<size_t>(at / 8)] >> (at % 8)) & 1) {
            value |= 1u << k;
        }
    }
    return value;
}

void TCodeplugBits::setField(TImage& image, int byte, int bit, int width, uint32_t value) {
    for (int k = 0; k < width; ++k) {
        const int at = byte * 8 + bit + k;
        uint8_t& b = image[static_cast<size_t>(at / 8)];
        const auto mask = static_cast<uint8_t>(1u << (at % 8));
        // Both branches keep the other bits of the byte; bits of `value` from `width` upward are
        // ignored.
        b = ((value >> k) & 1) ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
    }
}

const std::vector<TCodeplugBits::Range>& TCodeplugBits::reserved() {
    static const std::vector<Range> ranges = {
        {0, 0, 8},  {1, 7, 1},   {2, 1, 3},  {2, 7, 1},
        {3, 0, 1},  {3, 4, 4},   {4, 0, 4},  {4, 4, 1},
        {4, 6, 1},  {4, 7, 1},   {5, 5, 1},  {7, 0, 6},
        {7, 6, 1},  {7, 7, 1},   {8, 0, 8},  {9, 0, 1} /* no line */,
        {9, 2, 1},  {9, 3, 1},   {9, 5, 1},  {9, 6, 1},
        {9, 7, 1},  {10, 0, 8},  {11, 1, 1}, {11, 2, 5},
        {11, 7, 1}, {12, 2, 5},  {13, 0, 8}, {19, 0, 8},
        {21, 0, 4}, {21, 4, 4},  {22, 0, 8}, {23, 0, 8},
        {24, 0, 8}, {25, 0, 8},  {26, 0, 8}, {30, 0, 8},
        {31, 0, 8}, {32, 0, 8},  {33, 0, 8}, {34, 0, 8},
        {35, 0, 8}, {53, 0, 8},  {54, 0, 8}, {55, 0, 8},
        {56, 0, 8}, {57, 0, 16}, {59, 0, 8}};
    return ranges;
}

std::vector<uint8_t> TCodeplugBits::addressBytes(uint32_t capcode) {
    uint32_t x1 = capcode + 32768;
    uint32_t x2 = 0;
    // At 2101249 t is 32768, so x1 is 1 and x2 is 2097150. x1 stays within 1 to 32768, and x2
    // falls by one every 32768 capcodes.
    if (capcode >= 2101249) {
        const uint32_t t = capcode - 2068481;
        x1 = t % 32768 + 1;
        x2 = 2097151 - t / 32768;
    }
    std::vector<uint8_t> out;
    bigEndian(out, codeword(x1));
    bigEndian(out, codeword(x2)); // codeword(0) is 0: a short address
    return out;
}

std::vector<uint8_t> TCodeplugBits::frequencyBytes(const std::string& digits) {
    std::vector<uint8_t> out;
    // An odd last digit is dropped and digits after the eighth are ignored. Characters must be '0'
    // to '9', since nothing checks them.
    for (size_t i = 0; i + 1 < digits.size() && out.size() < 4; i += 2) {
        out.push_back(static_cast<uint8_t>((digits[i] - '0') << 4 | (digits[i + 1] - '0')));
    }
    return out;
}

std::string TCodeplugBits::differences(const TImage& a, const TImage& b) {
    std::string out;
    for (int n = 0; n < 256; ++n) {
        for (int bit = 0; bit < 8; ++bit) {
            const int x = (a[static_cast<size_t>(n)] >> bit) & 1;
            const int y = (b[static_cast<size_t>(n)] >> bit) & 1;
            if (x != y) {
                out += "byte " + std::to_string(n) + " bit " + std::to_string(bit) + ": " +
                       std::to_string(x) + " -> " + std::to_string(y) + "\n";
            }
        }
    }
    return out;
}
