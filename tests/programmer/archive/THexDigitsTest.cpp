/*
 * Checks the conversions between hex digits and numbers in both directions, with the stress on
 * input that is not a hex digit. A single bad character is reported as 0x80, a value no nibble can
 * have, while the byte and word conversions have no error result and just combine what they get. A
 * caller that must reject bad digits therefore has to test them with isDigit first.
 */
#include "programmer/archive/file/THexDigits.h"

#include <gtest/gtest.h>

TEST(THexDigits, NibbleToDigitIsUpperCaseAndLooksAtTheLowFourBitsOnly) {
    const char expected[] = "0123456789ABCDEF";
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(THexDigits::nibbleToDigit(uint8_t(n)), expected[n]) << n;
        EXPECT_EQ(THexDigits::nibbleToDigit(uint8_t(0xF0 | n)), expected[n]) << n;
    }
}

TEST(THexDigits, DigitToNibble) {
    struct Case {
        char digit;
        uint8_t nibble;
    };
    // The rejected characters include the direct neighbours of the three ranges: / and : around
    // the decimal digits, @ and G around the capitals, ` and g around the small letters. \xFF is
    // negative where char is signed, which would catch a table indexed without a cast.
    const Case cases[] = {
        {'0', 0},     {'9', 9},     {'A', 10},   {'F', 15},      {'a', 10},   {'f', 15},
        {'G', 0x80},  {'g', 0x80},  {'@', 0x80}, {'/', 0x80},    {':', 0x80}, {' ', 0x80},
        {'\0', 0x80}, {'\r', 0x80}, {'`', 0x80}, {'\xFF', 0x80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(THexDigits::digitToNibble(c.digit), c.nibble) << int(c.digit);
        EXPECT_EQ(THexDigits::isDigit(c.digit), c.nibble != 0x80) << int(c.digit);
    }
}

TEST(THexDigits, DigitsToByteAndWord) {
    EXPECT_EQ(THexDigits::digitsToByte("00"), 0x00);
    EXPECT_EQ(THexDigits::digitsToByte("7F"), 0x7F);
    EXPECT_EQ(THexDigits::digitsToByte("EC"), 0xEC);
    EXPECT_EQ(THexDigits::digitsToByte("ec"), 0xEC);
    // Only the first two characters count.
    EXPECT_EQ(THexDigits::digitsToByte("FF00"), 0xFF);
    // An invalid first digit is shifted out of the byte; an invalid second one shows as 0x80.
    EXPECT_EQ(THexDigits::digitsToByte("G1"), 0x01);
    // The first digit gives 0x10, and the marker 0x80 of the second is merged in: 0x90. With G1
    // the marker moves up to 0x800, which the byte cuts off, leaving 0x01.
    EXPECT_EQ(THexDigits::digitsToByte("1G"), 0x90);

    EXPECT_EQ(THexDigits::digitsToWord("0000"), 0x0000);
    EXPECT_EQ(THexDigits::digitsToWord("0100"), 0x0100);
    EXPECT_EQ(THexDigits::digitsToWord("00F0"), 0x00F0);
    EXPECT_EQ(THexDigits::digitsToWord("BEEF"), 0xBEEF);
    EXPECT_EQ(THexDigits::digitsToWord("12345"), 0x1234);
}
