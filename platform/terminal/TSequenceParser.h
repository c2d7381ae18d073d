#pragma once

#include "platform/terminal/TControlSequence.h"

#include <cstddef>
#include <cstdint>

// Finds where a CSI or SS3 sequence ends and splits it. The parser knows the shape of the
// sequences only; what they mean is TSequenceKeys' and TMouseDecoder's business.
class TSequenceParser {
public:
    enum class Status {
        Complete,   // seq holds the sequence, length its bytes
        Incomplete, // the data end before the sequence does
        Malformed,  // drop length bytes: a byte that has no place in a sequence came first
        TooLong     // no final byte within maxLength: drop length bytes and skip to the final
    };
    static constexpr size_t maxLength = 64;

    // data starts with ESC [ or ESC O.
    static Status parse(const uint8_t* data, size_t size, TControlSequence& seq, size_t& length);
};
