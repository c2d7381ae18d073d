#pragma once

#include "programmer/codeplug/model/TFieldDescriptor.h"

#include <cstdint>
#include <memory>

class TTableLine;

// What a field map line's kind decides: the widths and the start bit the kind's bits work
// with, and the descriptor class that keeps them. One row per kind (TFieldKind.h), in a table
// that TFieldList::parseField looks the line's kind up in.
struct TFieldKindRow {
    // The widths a kind takes.
    enum Width : uint8_t {
        wdAsGiven,    // the line's width as it is
        wdOneBit,     // 1, whatever the line gives
        wdUpToAByte,  // 1 to 8
        wdWholeBytes, // a multiple of 8, at least 8
        wdExactly,    // `bits`, no other
    };
    // A line's numbers once the row's rule has shaped them, and the line for the extras.
    struct TPlace {
        uint16_t id;
        uint16_t byte;
        uint16_t bit;
        uint16_t width;
        const uint8_t* image; // loaded from when given
        const TTableLine& line;

        // The line's number 5 + k: limits and other values some kinds take after the width.
        uint32_t extra(int k) const;
    };
    using Make = std::unique_ptr<TFieldDescriptor> (*)(const TPlace& place);

    TFieldKind kind;
    Width width;
    uint16_t bits;    // for wdExactly
    bool fromBitZero; // the field starts at bit 0, whatever the line gives
    Make make;

    // The row of a line's second number; nullptr for a number that is no kind.
    static const TFieldKindRow* find(int32_t kind);
    // Gives a line's start bit and width the kind's rule; false when the kind cannot use the
    // width.
    bool shape(int32_t& bit, int32_t& lineWidth) const {
        if (fromBitZero) {
            bit = 0;
        }
        switch (width) {
        case wdAsGiven:
            return true;
        case wdOneBit:
            lineWidth = 1;
            return true;
        case wdUpToAByte:
            return lineWidth >= 1 && lineWidth <= 8;
        case wdWholeBytes:
            return lineWidth >= 8 && lineWidth % 8 == 0;
        case wdExactly:
            return lineWidth == bits;
        }
        return false;
    }
};
