/*
 * Checks the conversions that turn capcodes, frequencies, clock codes and characters into codeplug
 * values, against fixed expected numbers. The functions take plain values and the tests share no
 * state.
 */
#include "tools/mkcodeplug/CodeplugEncodings.h"

#include <gtest/gtest.h>

using namespace mkcodeplug;

TEST(CodeplugEncodings, AddressCodewordsOfKnownCapcodes) {
    struct Case {
        uint32_t capcode;
        uint32_t first;
        uint32_t second;
    };
    // The low 21 bits of a codeword are information, the upper 11 check bits. Capcode 1 carries
    // 0x8001, the capcode plus 0x8000; a long address such as 2101249 needs the second word too,
    // which is 0 for a short one.
    const Case cases[] = {
        {1, 0xC9A08001, 0x00000000},         {1234567, 0x90335687, 0x00000000},
        {2009087, 0x13DF27FF, 0x00000000},   {2101249, 0x96E00001, 0x691FFFFE},
        {999999999, 0x292039FF, 0xE63F8909},
    };
    for (const Case& c : cases) {
        const auto words = addressCodewords(c.capcode);
        EXPECT_EQ(words[0], c.first) << c.capcode;
        EXPECT_EQ(words[1], c.second) << c.capcode;
    }
    EXPECT_FALSE(isLongAddress(2009087));
    EXPECT_TRUE(isLongAddress(2101249));
    EXPECT_THROW(addressCodewords(0), std::invalid_argument);
    // 2009088 is one past the highest short capcode tested, and is refused rather than treated as
    // long.
    EXPECT_THROW(addressCodewords(2009088), std::invalid_argument);
}

TEST(CodeplugEncodings, CodewordCheckBitsAgreeWithTheParityTable) {
    // The check bits of each single information bit; every codeword is their exclusive-or.
    const uint32_t table[21] = {
        0x96E00000, 0xADC00000, 0xDB800000, 0x21E00000, 0x43C00000, 0x91600000, 0xA2C00000,
        0xC5800000, 0x1DE00000, 0x3BC00000, 0x77800000, 0xF9E00000, 0x65200000, 0xDCA00000,
        0x2FA00000, 0x5F400000, 0xA8600000, 0xD0C00000, 0x37600000, 0x6EC00000, 0xCB600000,
    };
    // Bits 0 and 15 give 0x96E00000 ^ 0x5F400000 = 0xC9A00000, the check bits of capcode 1 above.
    for (int bit = 0; bit < 21; ++bit) {
        EXPECT_EQ(zyraCodeword(1u << bit), table[bit] | (1u << bit)) << bit;
    }
    EXPECT_EQ(zyraCodeword(0), 0u);
}

TEST(CodeplugEncodings, DefaultPhaseAndFrame) {
    EXPECT_EQ(defaultPhase(1234567), 1);
    // 1234567 / 16 = 77160, and 77160 modulo 128 = 104.
    EXPECT_EQ(defaultFrame(1234567), 104);
    EXPECT_EQ(defaultPhase(1), 0);
    EXPECT_EQ(defaultFrame(1), 0);
}

TEST(CodeplugEncodings, FrequencyAndClockCode) {
    // Two decimal digits a byte, leading digits first; the units digit of 929937500 is dropped.
    EXPECT_EQ(bcdFrequency(929937500), (std::array<uint8_t, 4>{0x92, 0x99, 0x37, 0x50}));
    EXPECT_EQ(bcdFrequency(0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    struct Case {
        uint32_t hertz;
        uint8_t code;
    };
    const Case cases[] = {{0, 194},        {929000000, 74}, {930000000, 20}, {929937500, 24},
                          {930512500, 74}, {931000000, 20}, {932000000, 22}};
    for (const Case& c : cases) {
        EXPECT_EQ(selectClockCode(c.hertz), c.code) << c.hertz;
    }
}

TEST(CodeplugEncodings, TimerWordsAndDisplayCodes) {
    // 60 * 32 = 1920 = 0x0780, high byte first.
    EXPECT_EQ(reacquisitionWord(60), (std::array<uint8_t, 2>{0x07, 0x80}));
    EXPECT_EQ(reacquisitionWord(6), (std::array<uint8_t, 2>{0x00, 0xC0}));
    EXPECT_EQ(clockScaledTimer(20, 8), 7);
    EXPECT_EQ(clockScaledTimer(24, 8), 8);
    EXPECT_EQ(clockScaledTimer(74, 12), 10);
    EXPECT_EQ(clockScaledTimer(0, 9), 0);
    // 21 is no code that selectClockCode gives above, while 20, 24 and 74 are.
    EXPECT_THROW(clockScaledTimer(21, 9), std::invalid_argument);
    EXPECT_EQ(displayCode('-'), 13);
    EXPECT_EQ(displayCode(' '), 12);
    EXPECT_EQ(displayCode('7'), 7);
}
