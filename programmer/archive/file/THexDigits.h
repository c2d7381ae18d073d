#pragma once

#include <cstdint>

// The hexadecimal conversions of the archive records, shared with the masking table.
// Digits are written in upper case; both cases are read, since archives edited or produced
// elsewhere may carry lower-case digits.
class THexDigits {
public:
    // What digitToNibble gives for a character that is not a hexadecimal digit.
    static constexpr uint8_t invalid = 0x80;

    // 0-9 give '0'-'9', 10-15 give 'A'-'F'; only the low four bits are looked at.
    static constexpr char nibbleToDigit(uint8_t nibble) {
        nibble &= 0x0F;
        return nibble < 10 ? char('0' + nibble) : char('A' + nibble - 10);
    }

    static constexpr uint8_t digitToNibble(char digit) {
        if (digit >= '0' && digit <= '9') {
            return uint8_t(digit - '0');
        }
        if (digit >= 'A' && digit <= 'F') {
            return uint8_t(digit - 'A' + 10);
        }
        if (digit >= 'a' && digit <= 'f') {
            return uint8_t(digit - 'a' + 10);
        }
        return invalid;
    }

    static constexpr bool isDigit(char digit) { return digitToNibble(digit) != invalid; }

    // (first nibble x 16 + second nibble) mod 256. Callers that take outside input test the
    // digits with isDigit first: an invalid digit folds into a plausible value here.
    static constexpr uint8_t digitsToByte(const char* digits) {
        return uint8_t(digitToNibble(digits[0]) * 16 + digitToNibble(digits[1]));
    }

    // Four digits, the most significant first.
    static constexpr uint16_t digitsToWord(const char* digits) {
        uint16_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word = uint16_t((word << 4) + digitToNibble(digits[i]));
        }
        return word;
    }
};
