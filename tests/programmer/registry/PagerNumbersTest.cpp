/*
 * Checks the plain values beneath the registry, with no store or server involved. Image tests
 * build a codeplug from a TImageNumbers, read it back with TPagerNumbers::fromImage and compare
 * fields, or turn the result into the keys a claim holds through held(). The remaining tests pin
 * the single spelling of a number key, the address texts that parse, and the stored form of a
 * time.
 */
#include "programmer/registry/RegistryTime.h"
#include "programmer/registry/TPagerNumbers.h"
#include "tests/programmer/registry/RegistryImage.h"

#include <gtest/gtest.h>

namespace {

TEST(PagerNumbersTest, ReadsTheNumbersThroughTheFieldList) {
    const TByteBuffer image = codeplugImage({" 000000199", 1000007, true, 2000000, true});
    TPagerNumbers numbers;
    ASSERT_TRUE(TPagerNumbers::fromImage(image, numbers));
    EXPECT_EQ(numbers.inventory, "000000199");
    EXPECT_EQ(numbers.codeA, 1000007u);
    EXPECT_EQ(numbers.phaseA, TCapcode::defaultPhase(1000007));
    EXPECT_EQ(numbers.frameA, TCapcode::defaultFrame(1000007));
    EXPECT_TRUE(numbers.secondAddress);
    EXPECT_EQ(numbers.codeB, 2000000u);
    EXPECT_EQ(numbers.frameB, TCapcode::defaultFrame(2000000));
    EXPECT_TRUE(numbers.groupB);
}

// Code A is set to 5 beforehand to show that a failed read leaves the caller's numbers as they
// were.
TEST(PagerNumbersTest, AnImageTooSmallForTheFieldsGivesNone) {
    const TByteBuffer small(16, 0);
    TPagerNumbers numbers;
    numbers.codeA = 5;
    EXPECT_FALSE(TPagerNumbers::fromImage(small, numbers));
    EXPECT_EQ(numbers.codeA, 5u);
}

struct HeldCase {
    const char* name;
    TImageNumbers image;
    // Field name, then the key's own text of kind and value, in the order held() returns them.
    std::vector<std::string> held; // "field key"
};

void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

// Code B is held only when the second address is on, it is not a group address and it differs from
// Code A. With both codes at 1000007 the key is listed once, under codeA.
const HeldCase heldCases[] = {
    {"InventoryAndCodeA",
     {"0000000100", 1000007},
     {"inventory inventory 0000000100", "codeA address 001000007"}},
    {"AnIndividualCodeB",
     {"0000000100", 1000007, true, 1000008},
     {"inventory inventory 0000000100", "codeA address 001000007", "codeB address 001000008"}},
    {"AGroupCodeBIsShared",
     {"0000000100", 1000007, true, 1000008, true},
     {"inventory inventory 0000000100", "codeA address 001000007"}},
    {"CodeBWithoutSecondAddress",
     {"0000000100", 1000007, false, 1000008},
     {"inventory inventory 0000000100", "codeA address 001000007"}},
    {"CodeBEqualToCodeA",
     {"0000000100", 1000007, true, 1000007},
     {"inventory inventory 0000000100", "codeA address 001000007"}},
    {"NoInventoryNumber", {"", 12}, {"codeA address 000000012"}},
    {"ALongAddress", {"7", 999999999}, {"inventory inventory 7", "codeA address 999999999"}},
};

class HeldNumbersTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldNumbersTest, AreWhatAClaimHolds) {
    TPagerNumbers numbers;
    ASSERT_TRUE(TPagerNumbers::fromImage(codeplugImage(GetParam().image), numbers));
    std::vector<std::string> held;
    for (const THeldNumber& n : numbers.held()) {
        held.push_back(std::string(fieldName(n.field)) + " " + n.key.text());
    }
    EXPECT_EQ(held, GetParam().held);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeldNumbersTest, ::testing::ValuesIn(heldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberKeyTest, ANumberHasOneSpelling) {
    EXPECT_EQ(TNumberKey::address(1000007).value, "001000007");
    EXPECT_EQ(TNumberKey::address(999999999).value, "999999999");
    EXPECT_EQ(TNumberKey::inventory(" 0000000199 ").value, "0000000199");
    // The explicit length 7 keeps both trailing NULs in the string; they are cut off, while the
    // blank inside stays.
    EXPECT_EQ(TNumberKey::inventory(std::string("AB 12\0\0", 7)).value, "AB 12");
}

TEST(NumberKeyTest, AnAddressIsOneToNineDigitsInTheLegalRange) {
    // An expected 0 means no usable address, as value_or(0) maps a refused text to it. Leading
    // zeros are fine within nine digits; a tenth digit, a sign or a blank is not.
    const std::pair<const char*, uint32_t> cases[] = {
        {"1000007", 1000007},
        {"001000007", 1000007},
        {"999999999", 999999999},
        {"1", 1},
        {"0", 0},
        {"", 0},
        {"1000000000", 0},
        {"12a", 0},
        {"-5", 0},
        {" 7", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TNumberKey::parseAddress(text).value_or(0), value);
    }
}

TEST(RegistryTimeTest, TheStoredFormReadsBackToTheMillisecond) {
    // 1798891200 seconds is noon UTC on 2027-01-02; the last three digits, 123, are the
    // milliseconds.
    const TRegistryTime time{std::chrono::milliseconds(1798891200123LL)};
    EXPECT_EQ(registryTimeText(time), "2027-01-02T12:00:00.123Z");
    TRegistryTime back{};
    ASSERT_TRUE(parseRegistryTime(registryTimeText(time), back));
    EXPECT_EQ(back, time);
    EXPECT_FALSE(parseRegistryTime("2027-01-02 12:00:00", back));
    // One character after the Z is enough to refuse the text: the whole of it must match.
    EXPECT_FALSE(parseRegistryTime("2027-01-02T12:00:00.123Zx", back));
}

} // namespace
