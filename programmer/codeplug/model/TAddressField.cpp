/*
 * Holds a capcode field as two big-endian codewords and shows it as decimal text. set parses and
 * limits the input, encodes it, stores the bytes and then updates the dependent fields, so
 * propagate works on the new value.
 */
#include "programmer/codeplug/model/TAddressField.h"

#include "programmer/codeplug/model/TAddressCodeword.h"
#include "programmer/codeplug/model/TControlData.h"

#include <cstdio>

uint32_t TAddressField::bigEndianWord(uint16_t offset) const {
    // A field too short for the whole word reads as 0 and is not read past its end.
    if (byteCount() < offset + 4u) {
        return 0;
    }
    const uint8_t* b = bytes() + offset;
    return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}

int32_t TAddressField::capcode() const {
    return TAddressCodeword::decode(codeword1(), codeword2());
}

void TAddressField::get(void* data, std::size_t room) const {
    char text[16];
    const int n = std::snprintf(text, sizeof text, isLong() ? "%09ld" : "%07ld",
                                static_cast<long>(capcode()));
    TControlData::writeText(data, room, std::string_view(text, n > 0 ? std::size_t(n) : 0));
}

void TAddressField::set(const void* data, std::size_t room) {
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    TAddressCodeword::encode(limit(parse(data, room)), word1, word2);
    uint8_t* b = buffer();
    if (byteCount() >= 8) {
        for (int i = 0; i < 4; ++i) {
            // The highest byte goes first: 0x96E00001 is stored as 96, E0, 00, 01.
            b[i] = static_cast<uint8_t>(word1 >> (24 - 8 * i));
            b[4 + i] = static_cast<uint8_t>(word2 >> (24 - 8 * i));
        }
    }
    propagate();
}

uint32_t TAddressField::limit(uint32_t value) {
    // Cleared first, so that a mark left by an earlier value does not outlast a good one.
    setOutOfRange(false);
    if (value >= longMinimum_) {
        if (value > longMaximum_) {
            setOutOfRange(true);
            return longMaximum_;
        }
        return value;
    }
    return TNumberField::limit(value);
}

void TAddressField::propagate() {
    const bool isLongNow = isLong();
    if (TFieldDescriptor* flag = dependent(0)) {
        flag->setWord(isLongNow ? flag->itemMask() : 0);
    }
    if (dependentCount() < 3) {
        return;
    }
    // The cast gives nullptr when the dependent is missing or is no address field; the shared flag
    // is then cleared. In codeplugLinkLines, field 3058 has three dependents: 3068 as the long
    // flag, 3053 as the other address and 3066 as the shared flag.
    const auto* other = dynamic_cast<const TAddressField*>(dependent(1));
    if (TFieldDescriptor* shared = dependent(2)) {
        const bool sharesFirst = isLongNow && other && other->codeword1() == codeword1();
        shared->setWord(sharesFirst ? shared->itemMask() : 0);
    }
}
