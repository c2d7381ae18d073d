#include "programmer/codeplug/model/TBitField.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {
bool imageBit(const std::vector<uint8_t>& image, unsigned absolute) {
    return (image[absolute / 8] >> (absolute % 8)) & 1u;
}
} // namespace

// Every start bit and a spread of widths, checked bit by bit against the image.
TEST(TBitField, LoadAndStoreMoveExactlyTheFieldBits) {
    std::mt19937 random(7);
    for (uint16_t start = 0; start < 8; ++start) {
        for (uint16_t width : {1, 2, 3, 5, 7, 8, 9, 13, 16, 17, 32, 64, 80, 96}) {
            std::vector<uint8_t> image(16);
            for (auto& b : image) {
                b = static_cast<uint8_t>(random());
            }
            // The field starts at byte 2, so its bit k is image bit 16 + start + k. The widest
            // case, start 7 and width 96, ends at bit 118, which leaves untouched bytes on both
            // sides to show stray writes.
            TBitField field(width, start, image.data() + 2);
            ASSERT_EQ(field.byteCount(), (width - 1) / 8 + 1);
            for (uint16_t k = 0; k < 8 * field.byteCount(); ++k) {
                // Buffer bits from width up to the end of the last byte must read as zero.
                const bool expected = k < width && imageBit(image, 16 + start + k);
                ASSERT_EQ((field.bytes()[k / 8] >> (k % 8)) & 1, expected)
                    << "start " << start << " width " << width << " bit " << k;
            }
            // Store a changed copy into a different image: only the field's bits move.
            std::vector<uint8_t> other(16);
            for (auto& b : other) {
                b = static_cast<uint8_t>(random());
            }
            const std::vector<uint8_t> before = other;
            for (uint16_t k = 0; k < width; k += 3) {
                field.toggleBit(k);
            }
            field.storeBits(other.data() + 2);
            for (unsigned a = 0; a < 128; ++a) {
                const bool inField = a >= 16u + start && a < 16u + start + width;
                bool expected = imageBit(before, a);
                if (inField) {
                    const unsigned k = a - 16 - start;
                    // Every third field bit was toggled, so the inequality acts as an exclusive
                    // or: bit 3 is expected inverted, bit 4 as loaded.
                    expected = imageBit(image, a) != (k % 3 == 0);
                }
                ASSERT_EQ(imageBit(other, a), expected)
                    << "start " << start << " width " << width << " image bit " << a;
            }
        }
    }
}

TEST(TBitField, BitOperationsStayWithinTheWidth) {
    TBitField field(3, 5);
    field.setBit(0);
    field.setBit(2);
    field.setBit(3); // beyond the width: ignored
    field.toggleBit(9);
    EXPECT_EQ(field.bytes()[0], 0b101);
    // Reading wraps the bit number by the width, unlike setting and toggling, which ignore numbers
    // past it.
    EXPECT_TRUE(field.testBit(5)); // 5 mod 3 = 2
    EXPECT_FALSE(field.testBit(4));
    field.clearBit(2);
    field.toggleBit(1);
    EXPECT_EQ(field.value(), 0b011u);
    field.setValue(0xFFFFFFFF);
    EXPECT_EQ(field.value(), 0b111u);
}

TEST(TBitField, AFieldOfNoBitsTouchesNothing) {
    std::vector<uint8_t> image = {0xA5, 0x5A};
    TBitField field(0, 0, image.data());
    EXPECT_EQ(field.imageSpan(), 0);
    EXPECT_EQ(field.bytes()[0], 0);
    EXPECT_FALSE(field.testBit(0));
    field.setBit(0);
    field.storeBits(image.data());
    EXPECT_EQ(image, (std::vector<uint8_t>{0xA5, 0x5A}));
}

TEST(TBitField, FieldEndingAtAByteBoundaryReadsNoFurther) {
    // A field in the last bits of the last byte must not read the byte after it.
    std::vector<uint8_t> image = {0xC0};
    // The vector holds one byte, so fetching a second would run off its storage.
    TBitField field(2, 6, image.data());
    EXPECT_EQ(field.value(), 3u);
    EXPECT_EQ(field.imageSpan(), 1);
}
