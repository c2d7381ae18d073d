#include "tests/programmer/codeplug/CodeplugFixture.h"

class NumberField : public CodeplugFixture {};

TEST_F(NumberField, TypedTextsAreLimitedToTheRange) {
    struct Case {
        uint16_t id;
        const char* text;
        const char* shown;
        bool outOfRange;
    } cases[] = {
        {3054, "127", "127", false},
        {3054, "200", "127", true},
        {3054, "0", "0", false},
        {3054, "", "0", false}, // no digits give 0, which is legal here
        {3054, "abc", "0", false},
        {3054, "42x", "42", false},
        {3054, "  7", "7", false},
        {3054, "+9", "9", false},
        {3054, "-1", "127", true}, // unsigned comparison: a negative number is very large
        {3054, "99999999999999999999", "127", true},
        {3054, "4294967296", "127", true}, // no wrap to a small number
        {3057, "8", "7", true},
        {3062, "4", "4", false},
        {3063, "5", "6", true},
        {3063, "", "6", true},
        {3063, "61", "60", true},
        {3063, "60", "60", false},
        {3063, "-60", "60", true},
        {3069, "256", "255", true},
    };
    for (const auto& c : cases) {
        setText(c.id, c.text);
        EXPECT_EQ(text(c.id), c.shown) << c.id << " \"" << c.text << '"';
        EXPECT_EQ(field(c.id).outOfRange(), c.outOfRange) << c.id << " \"" << c.text << '"';
    }
}

TEST_F(NumberField, ReadsTheStoredByteInDecimal) {
    image[17] = 255; // Frame of Code A, out of its range in a foreign image
    image[15] = 0;
    load();
    EXPECT_EQ(text(3054), "255");
    EXPECT_EQ(text(3057), "0");
}

TEST_F(NumberField, TimeoutIsTheUpperElevenBitsOfABigEndianWord) {
    image[28] = 0xAA;
    image[29] = 0x1F; // the low 5 bits are cleared by any write
    load();
    EXPECT_EQ(text(3063), std::to_string((0xAA1F) >> 5));
    setText(3063, "60");
    EXPECT_EQ(stored(28, 2), (std::vector<uint8_t>{0x07, 0x80}));
    EXPECT_EQ(text(3063), "60");
    image[28] = 0xFF;
    image[29] = 0xFF;
    load();
    EXPECT_EQ(text(3063), "2047");
}
