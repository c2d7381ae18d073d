// The tests' own codeplug reader must be right for its verdicts to count: its address
// codewords, BCD and S-records against the worked examples of the formats.
#include "tests/programmer/options/tmux/TCodeplugBits.h"
#include "tests/programmer/options/tmux/TSRecordImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TAddressExample {
    uint32_t capcode;
    std::vector<uint8_t> bytes;
};

} // namespace

// The three short addresses end in four zero bytes. For 999999999 t is 997931518, so x1 is 14847
// (0x39FF) and x2 is 2066697 (0x1F8909), the low 21 bits of the two words.
TEST(TCodeplugBitsTest, AddressCodewordsMatchTheWorkedExamples) {
    const std::vector<TAddressExample> examples = {
        {1, {0xC9, 0xA0, 0x80, 0x01, 0, 0, 0, 0}},
        {1234567, {0x90, 0x33, 0x56, 0x87, 0, 0, 0, 0}},
        {2009087, {0x13, 0xDF, 0x27, 0xFF, 0, 0, 0, 0}},
        {2101249, {0x96, 0xE0, 0x00, 0x01, 0x69, 0x1F, 0xFF, 0xFE}},
        {999999999, {0x29, 0x20, 0x39, 0xFF, 0xE6, 0x3F, 0x89, 0x09}}};
    for (const TAddressExample& e : examples) {
        EXPECT_EQ(TCodeplugBits::addressBytes(e.capcode), e.bytes) << e.capcode;
    }
    EXPECT_EQ(TCodeplugBits::frequencyBytes("92993750"),
              (std::vector<uint8_t>{0x92, 0x99, 0x37, 0x50}));
}

TEST(TCodeplugBitsTest, FieldsRunUpwardIntoTheNextByte) {
    TImage image{};
    TCodeplugBits::setField(image, 4, 6, 4, 0xB); // bits 6, 7 of byte 4, bits 0, 1 of byte 5
    // 0xB is 1011 in binary: field bits 0 and 1 fill the top of byte 4, field bit 2 is 0 and field
    // bit 3 lands in bit 1 of byte 5.
    EXPECT_EQ(image[4], 0xC0);
    EXPECT_EQ(image[5], 0x02);
    EXPECT_EQ(TCodeplugBits::field(image, 4, 6, 4), 0xBu);
    EXPECT_EQ(TCodeplugBits::differences(image, TImage{}),
              "byte 4 bit 6: 1 -> 0\nbyte 4 bit 7: 1 -> 0\nbyte 5 bit 1: 1 -> 0\n");
}

TEST(TSRecordImageTest, WritesTheRecordsOfTheFormatAndReadsThemBack) {
    TImage image;
    image.fill(0xFF);
    image[0] = 0x2C;
    const std::string text = TSRecordImage::write(image);
    EXPECT_EQ(text.substr(0, 28), "S00C00004D455249444F54455842");
    // The record's bytes add up to 0x13 + 0x10 + 16 * 0xFF = 0x1013; the complement of the low
    // byte 0x13 is the checksum EC.
    EXPECT_NE(text.find("\r\nS1130010FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEC\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 24), "S90901005155494C4C4F1F\r\n");
    TImage back{};
    std::string error;
    ASSERT_TRUE(TSRecordImage::read(text, back, error)) << error;
    EXPECT_EQ(back, image);

    // One digit changed: the checksum no longer holds.
    std::string damaged = text;
    // Type, count and address take eight characters, so offset 9 is the second data digit: FF
    // becomes FE.
    damaged[damaged.find("S1130010") + 9] = 'E';
    EXPECT_FALSE(TSRecordImage::read(damaged, back, error));
    EXPECT_NE(error.find("checksum"), std::string::npos) << error;
    // A data record missing.
    const size_t second = text.find("S1130010");
    // 42 characters and CR LF make 44, so exactly one record goes. The others keep valid
    // checksums, and only the gap can make the read fail.
    EXPECT_FALSE(
        TSRecordImage::read(text.substr(0, second) + text.substr(second + 44), back, error));
}
