#pragma once

#include <cstdint>

// The value kind of a field map line (its second number): what the field's bits store. Each
// kind is one descriptor class, named beside it; the kind's row in TFieldKindRow.cpp gives its
// width rule and makes its descriptor.
enum TFieldKind : uint8_t {
    fkReserved = 0,           // bits of no option, stored back as loaded (TReservedField)
    fkFlag = 1,               // one bit, 1 = on (TFlagField)
    fkIndex = 2,              // the index of the chosen item (TChoiceField)
    fkByteNumber = 3,         // a byte, the number itself, within min..max (TNumberField)
    fkText = 4,               // a character per byte, padded with a fill character (TTextField)
    fkBcdFrequency = 5,       // eight packed BCD digits, units of 10 Hz (TFrequencyField)
    fkIndexTimes60 = 6,       // the index times 60 (TMinuteChoiceField)
    fkIndexScaledBy48 = 7,    // 50 for index 0, else 48 x (index + 1) (TScaledChoiceField)
    fkNumberMinusOne = 8,     // a byte, the shown number minus 1 (TOneBasedNumberField)
    fkIndexPlusOne = 9,       // the index plus 1 (TOneBasedChoiceField)
    fkScrambledText = 10,     // characters after the password scramble (TScrambledTextField)
    fkDisplayCodes = 11,      // a display code per byte: 0-9, 12 blank, 13 dash (TDigitTextField)
    fkIndexWithGap = 12,      // 0 for index 0, else the index plus 1 (TGapChoiceField)
    fkAddressCodewords = 13,  // two 32-bit address codewords, big-endian (TAddressField)
    fkNumberTimes32Word = 14, // a big-endian word holding the number times 32 (TWordNumberField)
    fkClockScaledLevel = 15,  // a timer value in the clock code's scale (TLevelField)
    fkInvertedFlag = 16,      // one bit, 0 = on (TInvertedFlagField)
};
