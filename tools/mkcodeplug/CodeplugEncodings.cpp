/*
 * Computes codewords, BCD digits, clock codes and timer values from plain numbers. The functions
 * share no changing state: addressCodewords builds on zyraCodeword, and the codes selectClockCode
 * returns are among the columns of clockScaledTimer. Capcodes and timer arguments out of range
 * throw std::invalid_argument.
 */
#include "tools/mkcodeplug/CodeplugEncodings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace mkcodeplug {

namespace {

constexpr uint32_t kGenerator = 0x4B7; // X^10 + X^7 + X^5 + X^4 + X^2 + X + 1
constexpr uint32_t kShortMax = 2009087;
constexpr uint32_t kLongMin = 2101249;

struct Clock {
    double hertz;
    uint8_t code;
};
// In rising order of hertz; selectClockCode prefers a lower index, so the order matters.
constexpr Clock kClocks[] = {{806400, 20}, {844800, 74}, {883200, 22}, {921600, 194}, {960000, 24}};
constexpr double kGuard = 50000;

} // namespace

uint32_t zyraCodeword(uint32_t information) {
    information &= 0x1FFFFF;
    // The remainder of information(X) * X^10 divided by the generator, bit j for X^j.
    uint32_t remainder = information << 10;
    for (int bit = 30; bit >= 10; --bit) {
        if (remainder & (1u << bit)) {
            remainder ^= kGenerator << (bit - 10);
        }
    }
    // Information in bits 0 to 20, remainder in 21 to 30, and bit 31 makes the count of ones even.
    // Information 1 leaves 0xB7, seven ones in all, so the word becomes 0x96E00001.
    uint32_t word = information | (remainder << 21);
    if (std::popcount(word) % 2 != 0) {
        word |= 0x80000000u;
    }
    return word;
}

bool isLongAddress(uint32_t capcode) {
    return capcode >= kLongMin;
}

std::array<uint32_t, 2> addressCodewords(uint32_t capcode) {
    if (capcode == 0 || (capcode > kShortMax && capcode < kLongMin) || capcode > 999999999) {
        throw std::invalid_argument("not a legal capcode");
    }
    if (!isLongAddress(capcode)) {
        return {zyraCodeword(capcode + 32768), 0};
    }
    // Short addresses carry 32769 to 2041855. The first value here is at most 32768 and the second
    // at least 2066697, so they never overlap. Capcode 2101249 gives t = 32768, hence 1 and
    // 2097150.
    const uint32_t t = capcode - 2068481;
    return {zyraCodeword(t % 32768 + 1), zyraCodeword(2097151 - t / 32768)};
}

// Eight digits in units of 10 Hz, highest first: 123456780 Hz gives hex 12 34 56 78. The frequency
// must be below 1 GHz.
std::array<uint8_t, 4> bcdFrequency(uint32_t hertz) {
    uint32_t units = hertz / 10;
    std::array<uint8_t, 4> bytes{};
    for (int i = 3; i >= 0; --i) {
        const auto low = uint8_t(units % 10);
        units /= 10;
        const auto high = uint8_t(units % 10);
        units /= 10;
        bytes[std::size_t(i)] = uint8_t(high << 4 | low);
    }
    return bytes;
}

uint8_t selectClockCode(uint32_t hertz) {
    if (hertz == 0) {
        return 194;
    }
    struct Record {
        double margin;
        int index;
    };
    std::array<Record, 5> records{};
    for (int i = 0; i < 5; ++i) {
        const double r = std::fmod(double(hertz), kClocks[i].hertz);
        // Distance to the nearest multiple of the clock, less the guard.
        records[std::size_t(i)] = {std::min(r, kClocks[i].hertz - r) - kGuard, i};
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.margin > b.margin; });
    std::size_t n = 0;
    while (n < records.size() && records[n].margin > 0) {
        ++n;
    }
    n = std::max<std::size_t>(n, 1);
    // Drops clocks from the weak end until one is nearly as good as the best and no later in the
    // table. For 460000 Hz the order is 3, 4, 2, 1, 0; 0 and 1 fall out, 2 stays, and its code 22
    // is returned.
    while (n > 1) {
        const Record& last = records[n - 1];
        if (last.margin >= kGuard && last.index <= records[0].index &&
            records[0].margin - last.margin <= kGuard) {
            break;
        }
        --n;
    }
    int best = records[0].index;
    for (std::size_t i = 1; i < n; ++i) {
        best = std::min(best, records[i].index);
    }
    return kClocks[best].code;
}

uint8_t clockScaledTimer(uint8_t clockCode, int v) {
    static constexpr uint8_t codes[6] = {20, 74, 22, 194, 24, 0};
    static constexpr uint8_t table[7][6] = {
        {5, 5, 6, 6, 6, 0},  {6, 6, 6, 7, 7, 0},    {7, 7, 7, 8, 8, 0},      {7, 8, 8, 8, 9, 0},
        {8, 9, 9, 9, 10, 0}, {9, 9, 10, 10, 11, 0}, {10, 10, 11, 11, 12, 0},
    };
    const auto column = std::find(std::begin(codes), std::end(codes), clockCode);
    if (column == std::end(codes) || v < 6 || v > 12) {
        throw std::invalid_argument("no clock-scaled timer value for this code");
    }
    return table[v - 6][column - std::begin(codes)];
}

// High byte first: 60 minutes give 1920, bytes 07 80. At most 2047 minutes fit.
std::array<uint8_t, 2> reacquisitionWord(int minutes) {
    const auto word = uint16_t(minutes * 32);
    return {uint8_t(word >> 8), uint8_t(word & 0xFF)};
}

uint8_t displayCode(char c) {
    if (c == ' ') {
        return 12;
    }
    if (c == '-') {
        return 13;
    }
    return uint8_t(c - '0');
}

} // namespace mkcodeplug
