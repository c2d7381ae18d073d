// The shipped default codeplug, read the way New Codeplug reads it and decoded here with the
// codeplug's own formulas (the parity table, not the generator's polynomial division), so a
// wrong generator cannot pass by agreeing with itself.

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/pager/service/TPagerService.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

const uint32_t kParity[21] = {
    0x96E00000, 0xADC00000, 0xDB800000, 0x21E00000, 0x43C00000, 0x91600000, 0xA2C00000,
    0xC5800000, 0x1DE00000, 0x3BC00000, 0x77800000, 0xF9E00000, 0x65200000, 0xDCA00000,
    0x2FA00000, 0x5F400000, 0xA8600000, 0xD0C00000, 0x37600000, 0x6EC00000, 0xCB600000,
};

uint32_t codewordOf(uint32_t information) {
    uint32_t word = information;
    for (int bit = 0; bit < 21; ++bit) {
        if (information & (1u << bit)) {
            word ^= kParity[bit];
        }
    }
    return word;
}

class DefaultCodeplugTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(service.loadArchive(std::filesystem::path(VORPAGER_RUN_DIR) / "Vorpager.ini"), 0);
    }

    uint8_t at(int i) const { return service[uint16_t(i)]; }
    bool bit(int byte, int b) const { return (at(byte) >> b) & 1; }
    uint32_t word32(int i) const {
        return uint32_t(at(i)) << 24 | uint32_t(at(i + 1)) << 16 | uint32_t(at(i + 2)) << 8 |
               at(i + 3);
    }
    std::string text(int i, int n) const {
        return std::string(reinterpret_cast<const char*>(service.data()) + i, std::size_t(n));
    }

    // A capcode read back from its two codewords, after checking that they are codewords.
    uint32_t capcodeAt(int i) const {
        const uint32_t w1 = word32(i);
        const uint32_t w2 = word32(i + 4);
        EXPECT_EQ(codewordOf(w1 & 0x1FFFFF), w1) << "codeword 1 at byte " << i;
        EXPECT_EQ(codewordOf(w2 & 0x1FFFFF), w2) << "codeword 2 at byte " << i;
        if (w2 == 0) {
            return (w1 & 0x1FFFFF) - 32768;
        }
        return uint32_t((w1 & 0x1FFFFF) + (2097151 - w2) * 32768u + 2068480u);
    }

    static bool legalCapcode(uint32_t c) {
        return (c >= 1 && c <= 2009087) || (c >= 2101249 && c <= 999999999);
    }

    TPagerService service{TPagerService::codeplugSize};
};

} // namespace

TEST_F(DefaultCodeplugTest, IsMarkedAsAProgrammedCodeplug) {
    EXPECT_EQ(at(0), ',');
    EXPECT_EQ(service.count(), 256);
}

TEST_F(DefaultCodeplugTest, FrequencyAndClockAgree) {
    uint32_t units = 0;
    for (int i = 102; i < 106; ++i) {
        ASSERT_LE(at(i) >> 4, 9) << i;
        ASSERT_LE(at(i) & 15, 9) << i;
        units = units * 100 + (at(i) >> 4) * 10 + (at(i) & 15);
    }
    const uint32_t hertz = units * 10;
    EXPECT_TRUE(hertz == 0 || (hertz >= 929000000 && hertz <= 932000000)) << hertz;

    // Clock codes of frequencies worked out by hand.
    const std::map<uint32_t, uint8_t> clockCodes = {
        {0, 194},        {929000000, 74}, {929937500, 24}, {930000000, 20},
        {930512500, 74}, {931000000, 20}, {932000000, 22}};
    ASSERT_TRUE(clockCodes.count(hertz)) << "no worked clock code for " << hertz;
    const uint8_t code = at(27);
    EXPECT_EQ(code, clockCodes.at(hertz));

    // The timer value 6 to 12 in the column of that code (the column of code 24 holds v).
    const std::map<uint8_t, std::vector<uint8_t>> columns = {
        {20, {5, 6, 7, 7, 8, 9, 10}},   {74, {5, 6, 7, 8, 9, 9, 10}},
        {22, {6, 6, 7, 8, 9, 10, 11}},  {194, {6, 7, 8, 8, 9, 10, 11}},
        {24, {6, 7, 8, 9, 10, 11, 12}}, {0, {0, 0, 0, 0, 0, 0, 0}}};
    const auto& column = columns.at(code);
    EXPECT_NE(std::find(column.begin(), column.end(), at(20)), column.end()) << int(at(20));
}

TEST_F(DefaultCodeplugTest, CodeAIsLegalWithItsDefaultPhaseAndFrame) {
    const uint32_t codeA = capcodeAt(37);
    EXPECT_TRUE(legalCapcode(codeA)) << codeA;
    EXPECT_EQ(at(14), codeA / 4 % 4);    // Phase
    EXPECT_EQ(at(17), codeA / 16 % 128); // Frame of Code A
    EXPECT_LE(at(15), 7);                // Battery Cycle of Code A
    EXPECT_EQ(bit(11, 0), codeA >= 2101249);
}

TEST_F(DefaultCodeplugTest, SecondAddressIsOffWithTheValuesItsWindowGivesThen) {
    EXPECT_FALSE(bit(12, 7));
    EXPECT_EQ(capcodeAt(45), 2u); // "0000002"
    EXPECT_EQ(at(18), 0);         // its Frame
    EXPECT_FALSE(bit(12, 1));     // Individual
    EXPECT_EQ(at(16), 4);         // its Battery Cycle
    EXPECT_FALSE(bit(12, 0));     // not long
    EXPECT_FALSE(bit(9, 4));      // shares no codeword with Code A
}

TEST_F(DefaultCodeplugTest, NumbersAreInTheirRanges) {
    const unsigned reacquisition = unsigned(at(28)) << 8 | at(29);
    EXPECT_GE(reacquisition >> 5, 6u);
    EXPECT_LE(reacquisition >> 5, 60u);
    EXPECT_EQ(reacquisition & 31, 0u);
    const std::vector<uint8_t> searchTimes = {50, 96, 144, 192};
    EXPECT_NE(std::find(searchTimes.begin(), searchTimes.end(), at(36)), searchTimes.end());
    EXPECT_GE(at(6), 1); // Pleasing Alert 1 to 5
    EXPECT_LE(at(6), 5);
    EXPECT_NE(at(5) & 3, 1); // Page Alert Duration 0, 2 or 3
}

TEST_F(DefaultCodeplugTest, TextsAreBlankOrTheirDefaults) {
    EXPECT_EQ(TPasswordScramble::unscramble(text(60, 10)), std::string(10, ' '));
    EXPECT_EQ(text(70, 12), std::string(12, '\x0D')); // twelve dashes
    EXPECT_EQ(text(82, 10), std::string(10, ' '));    // Inventory
    EXPECT_EQ(text(92, 10), std::string(10, '0'));    // Serial Number
}

TEST_F(DefaultCodeplugTest, OptionsAgreeWithTheirWindowsDefaults) {
    EXPECT_FALSE(bit(1, 6)) << "Display Entry holds dashes, so Custom Display is off";
    if (!bit(1, 0)) { // Time off: no Time Options, 12 Hour
        EXPECT_FALSE(bit(1, 3));
        EXPECT_FALSE(bit(3, 1));
        EXPECT_FALSE(bit(1, 4));
    }
    if (!bit(1, 3)) { // Time Stamping off: no Page Display Format
        EXPECT_FALSE(bit(1, 1));
        EXPECT_FALSE(bit(1, 2));
    }
    if (!bit(3, 1)) { // Date off: MM-DD
        EXPECT_FALSE(bit(3, 2));
    }
    EXPECT_FALSE(bit(5, 2)) << "Completely Silent";
    EXPECT_FALSE(bit(3, 3)) << "Out of Range Indicator: older pager software refuses it";
    EXPECT_FALSE(bit(2, 6)) << "Download Password without a pager password";
}
