/*
 * Checks the serial number's rules: ten digits, padded with zeros from the left, or no number at
 * all. parse() takes what a user types, next() counts up, and put() and of() write the number into
 * a codeplug and read it back out. The last test compares that place with the programmer's own
 * field.
 */
#include "tools/pagersim/TSerialNumber.h"

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

TEST(TSerialNumber, TakesDigitsUpToTheFieldsWidthPaddedOnTheLeft) {
    struct Case {
        const char* text;
        std::optional<std::string> serial;
    };
    for (const Case& c : {
             Case{"0012345678", "0012345678"},
             Case{"12345679", "0012345679"},
             Case{"7", "0000000007"},
             Case{"9876543210", "9876543210"},
             Case{"", std::nullopt},
             Case{"12345678901", std::nullopt},
             Case{"00123456789", std::nullopt},
             Case{"12a4", std::nullopt},
             Case{"-1", std::nullopt},
             Case{"+1", std::nullopt},
             Case{" 1", std::nullopt},
         }) {
        EXPECT_EQ(TSerialNumber::parse(c.text), c.serial) << '"' << c.text << '"';
    }
}

TEST(TSerialNumber, CountsUpInTheSameWidth) {
    EXPECT_EQ(TSerialNumber::next("0012345678"), "0012345679");
    EXPECT_EQ(TSerialNumber::next("0000000009"), "0000000010");
    EXPECT_EQ(TSerialNumber::next("0999999999"), "1000000000");
    // The highest number has no successor; it does not wrap to zero.
    EXPECT_EQ(TSerialNumber::next("9999999999"), std::nullopt);
    EXPECT_EQ(TSerialNumber::next("12AB"), std::nullopt);
}

// What the simulator puts in is what the programmer's field shows as the serial number.
TEST(TSerialNumber, IsTheProgrammersSerialNumberField) {
    TPagerStore::Codeplug codeplug = TPagerStore::defaultCodeplug();
    EXPECT_EQ(TSerialNumber::of(codeplug), TPagerStore::factorySerial);
    TSerialNumber::put(codeplug, "0000000042");
    // The field list works on a byte buffer, so the codeplug is copied into one of the same 256
    // bytes.
    TByteBuffer image(256, 0);
    std::copy(codeplug.begin(), codeplug.end(), image.data());
    TFieldList fields;
    ASSERT_EQ(fields.build(&image), TFieldList::stOk);
    EXPECT_EQ(fields.find(fieldId::serialNumber)->text(), "0000000042");
    EXPECT_EQ(TSerialNumber::of(codeplug), "0000000042");
}
