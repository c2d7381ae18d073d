/*
 * Checks how pager addresses typed into fields 3053 and 3058 are stored, read back, limited and
 * reflected in flag fields. Setting a text puts eight big-endian bytes into the codeplug image, at
 * offset 37 or 45, and load reads the fields back from that image. The expected codewords come
 * from a second calculation by polynomial division, so a mistake in the model's table cannot hide
 * in the test.
 */
#include "tests/programmer/codeplug/CodeplugFixture.h"

#include "programmer/codeplug/model/TAddressCodeword.h"

#include <bit>
#include <random>

namespace {
// The BCH(31,21) codeword by polynomial division by X^10+X^7+X^5+X^4+X^2+X+1, then even
// parity: computed without the model's table.
uint32_t referenceCodeword(uint32_t information) {
    constexpr uint64_t generator = 0b10010110111;
    // Shifting by 10 leaves room for the remainder. The information must fit in 21 bits: its top
    // bit then lands at degree 30, where the loop starts.
    uint64_t r = uint64_t{information} << 10;
    for (int degree = 30; degree >= 10; --degree) {
        if ((r >> degree) & 1u) {
            // Cancels the term at this degree, so after the loop only bits 0 to 9 are left, the
            // ten check bits.
            r ^= generator << (degree - 10);
        }
    }
    // The information stays in bits 0 to 20, the check bits go to 21 to 30 and the parity bit to
    // 31.
    uint32_t word = information | static_cast<uint32_t>(r) << 21;
    if (std::popcount(word) % 2 != 0) {
        word |= 0x80000000u;
    }
    return word;
}

// The two information words of a limited capcode, from the address format.
void referenceWords(uint32_t capcode, uint32_t& w1, uint32_t& w2) {
    // For 2101249, t is 32768, so the first word carries 0 + 1 = 1 and the second 2097151 - 1 =
    // 2097150. A short address uses one word: capcode 1 gives 32769, and the second stays 0.
    if (capcode >= 2101249) {
        const uint32_t t = capcode - 2068481;
        w1 = referenceCodeword(t % 32768 + 1);
        w2 = referenceCodeword(2097151 - t / 32768);
    } else {
        w1 = referenceCodeword(capcode + 32768);
        w2 = 0;
    }
}

std::vector<uint8_t> bigEndian(uint32_t a, uint32_t b) {
    return {uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a),
            uint8_t(b >> 24), uint8_t(b >> 16), uint8_t(b >> 8), uint8_t(b)};
}
} // namespace

class AddressField : public CodeplugFixture {};

TEST_F(AddressField, CapcodesAreStoredAsTheirCodewords) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
        const char* shown;
    } cases[] = {
        {"1", {0xC9, 0xA0, 0x80, 0x01, 0, 0, 0, 0}, "0000001"},
        {"1234567", {0x90, 0x33, 0x56, 0x87, 0, 0, 0, 0}, "1234567"},
        {"2009087", {0x13, 0xDF, 0x27, 0xFF, 0, 0, 0, 0}, "2009087"},
        {"2101249", {0x96, 0xE0, 0x00, 0x01, 0x69, 0x1F, 0xFF, 0xFE}, "002101249"},
        {"999999999", {0x29, 0x20, 0x39, 0xFF, 0xE6, 0x3F, 0x89, 0x09}, "999999999"},
    };
    for (const auto& c : cases) {
        for (const uint16_t id : {3053, 3058}) {
            setText(id, c.text);
            EXPECT_FALSE(field(id).outOfRange());
            EXPECT_EQ(stored(id == 3053 ? 37 : 45, 8), c.bytes) << c.text;
            // Loading again makes the shown text come from the stored bytes, not from what was
            // typed. Short addresses show seven digits, long ones nine.
            load();
            EXPECT_EQ(text(id), c.shown);
        }
    }
}

TEST_F(AddressField, CheckBitsAgreeWithAnIndependentDivision) {
    // The code is linear: the codeword of any information is the XOR of the codewords of its
    // single bits, so these 21 cover the whole table.
    for (uint32_t i = 0; i < 21; ++i) {
        EXPECT_EQ(TAddressCodeword::codeword(1u << i), referenceCodeword(1u << i)) << i;
    }
    // The fixed seed repeats the same capcodes, so a failure can be reproduced. The two ranges
    // leave out the gap from 2009088 to 2101248, where no address is legal.
    std::mt19937 random(2024);
    std::uniform_int_distribution<uint32_t> shortCodes(1, 2009087);
    std::uniform_int_distribution<uint32_t> longCodes(2101249, 999999999);
    for (int n = 0; n < 400; ++n) {
        const uint32_t capcode = n % 2 ? shortCodes(random) : longCodes(random);
        setText(3053, std::to_string(capcode));
        uint32_t w1 = 0;
        uint32_t w2 = 0;
        referenceWords(capcode, w1, w2);
        ASSERT_EQ(stored(37, 8), bigEndian(w1, w2)) << capcode;
        load();
        char expected[16];
        std::snprintf(expected, sizeof expected, capcode >= 2101249 ? "%09u" : "%07u", capcode);
        ASSERT_EQ(text(3053), expected);
    }
}

TEST_F(AddressField, ForeignCodewordsReadAsTheFormatGives) {
    struct Case {
        uint8_t fill;
        const char* shown;
    } cases[] = {{0xFF, "004165631"}, {0x00, "-032768"}};
    // With all bits set both words carry 2097151, so the result is 0 * 32768 + 2097151 - 1 +
    // 2068481 = 4165631. All zeros read as a short address, 0 - 32768, and the sign counts among
    // the seven places.
    for (const auto& c : cases) {
        std::fill(image.data() + 37, image.data() + 45, c.fill);
        load();
        EXPECT_EQ(text(3053), c.shown);
    }
    // A long address whose arithmetic wraps to a negative number keeps its "%09ld" form.
    const auto words = bigEndian(0x00000000, 0x001EFFFF);
    std::copy(words.begin(), words.end(), image.data() + 37);
    load();
    // (2097151 - 2031615) * 32768 is 2^31, past the signed range.
    char expected[16];
    // The added 2068480 is the base 2068481 plus the first word's 0 minus 1. The result has eleven
    // characters, so the width of 9 adds no zeros.
    std::snprintf(expected, sizeof expected, "%09ld", -2147483648L + 2068480L);
    EXPECT_EQ(text(3053), expected);
    EXPECT_STREQ(expected, "-2145415168");
}

// A number in the gap goes down to 2009087, even 2101248, which is one short of the long range.
// Text without digits counts as 0 and becomes 1. Leading blanks are skipped and reading stops at
// the first letter, so "  12abc" is 12 and in range.
TEST_F(AddressField, TypedAddressesAreLimitedToTheNearestLegalOne) {
    struct Case {
        const char* text;
        const char* shown;
        bool outOfRange;
    } cases[] = {
        {"2050000", "2009087", true},
        {"0", "0000001", true},
        {"", "0000001", true},
        {"abc", "0000001", true},
        {"2101249", "002101249", false},
        {"2009088", "2009087", true},
        {"2101248", "2009087", true},
        {"2009087", "2009087", false},
        {"1000000000", "999999999", true},
        {"99999999999999999999", "999999999", true},
        {"-5", "999999999", true}, // unsigned comparison
        {"  12abc", "0000012", false},
        {"0000002", "0000002", false},
    };
    for (const auto& c : cases) {
        setText(3053, c.text);
        EXPECT_EQ(text(3053), c.shown) << '"' << c.text << '"';
        EXPECT_EQ(field(3053).outOfRange(), c.outOfRange) << '"' << c.text << '"';
    }
}

TEST_F(AddressField, SettingAnAddressUpdatesItsDependentFlags) {
    auto bit = [this](std::size_t byte, int b) { return (stored(byte, 1)[0] >> b) & 1; };
    image[9] = 0x00;
    image[11] = 0xFE; // the flag bits start clear, their neighbours set
    image[12] = 0xFE;
    load();
    setText(3053, "2101249");
    EXPECT_EQ(bit(11, 0), 1); // 3067: Code A is long
    // 0xFE has become 0xFF: the flag is set and the seven neighbouring bits are kept.
    EXPECT_EQ(stored(11, 1)[0], 0xFF);
    setText(3058, "2134017"); // long, and the same codeword 1 as Code A (t mod 32768 equal)
    EXPECT_EQ(bit(12, 0), 1); // 3068
    EXPECT_EQ(bit(9, 4), 1);  // 3066
    // Here t is 32769, so the first word carries 2 where Code A has 1.
    setText(3058, "2101250"); // long, different codeword 1
    EXPECT_EQ(bit(12, 0), 1);
    EXPECT_EQ(bit(9, 4), 0);
    // Sets the equality flag again, so that the short address after it has something to clear.
    setText(3058, "2134017");
    setText(3058, "5"); // short clears both
    EXPECT_EQ(bit(12, 0), 0);
    EXPECT_EQ(bit(9, 4), 0);
    setText(3053, "7");
    EXPECT_EQ(bit(11, 0), 0);
    EXPECT_EQ(stored(11, 1)[0], 0xFE);
    EXPECT_EQ(stored(9, 1)[0], 0x00);
}

TEST_F(AddressField, AnAddressWithTooFewDependentsLeavesTheSharedFlagAlone) {
    const char* const map[] = {"3053,13,0,0,64,1,2009087,2101249,999999999",
                               "3058,13,8,0,64,1,2009087,2101249,999999999", "3066,1,16,0,1", ""};
    // Field 3058 gets two dependents here, 3066 and 3053. A long address puts 1 into the first of
    // them, so 3066 takes the part that 3068 has in the full codeplug.
    const char* const links[] = {"3058,2,3066,3053", ""};
    TFieldList small;
    ASSERT_EQ(small.build(map, links, nullptr), TFieldList::stOk);
    small.find(3058)->setText("2101249");
    EXPECT_EQ(small.find(3066)->word(), 1); // dependent 0 is the long flag
}
