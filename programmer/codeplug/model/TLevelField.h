#pragma once

#include "programmer/codeplug/model/TNumberField.h"

#include <array>

// The clock-scaled timer value: a timer value v (6 to 12) stored in the form the pager's
// clock needs. The column of the conversion table is chosen by the clock code that
// dependent 0 (the clock code field) holds at the time of the call.
//
// A value the table cannot convert (a clock code outside the table's six, or a v outside
// 6..12) leaves the stored byte as it is: an unknown value stays unknown instead of being
// replaced by an invented one. A stored byte the column does not hold reads as 13.
class TLevelField : public TNumberField {
public:
    using TNumberField::TNumberField;

    static constexpr std::array<uint8_t, 6> clockCodes = {20, 74, 22, 194, 24, 0};
    // Row v - 6, column of the clock code.
    static constexpr std::array<std::array<uint8_t, 6>, 7> table = {{
        {5, 5, 6, 6, 6, 0},
        {6, 6, 6, 7, 7, 0},
        {7, 7, 7, 8, 8, 0},
        {7, 8, 8, 8, 9, 0},
        {8, 9, 9, 9, 10, 0},
        {9, 9, 10, 10, 11, 0},
        {10, 10, 11, 11, 12, 0},
    }};

    // Column of a clock code, or -1 when the table has none for it.
    static int columnOf(long clockCode);
    // The timer value a stored byte stands for in a column (13 when none does).
    static int decode(uint8_t stored, int column);

    // Text: the timer value, "6" to "13" (3 bytes with the terminator).
    void get(void* data, std::size_t room) const override;
    // Text converted, limited to minimum..maximum, then stored through the table.
    void set(const void* data, std::size_t room) override;
    std::size_t dataSize() const override { return 3; }
    TFieldKind kind() const override { return fkClockScaledLevel; }

private:
    // The column of the clock code that dependent 0 holds now.
    int currentColumn() const;
};
