#include "programmer/codeplug/model/TWordNumberField.h"

void TWordNumberField::get(void* data, std::size_t room) const {
    const unsigned word = byteCount() >= 2 ? bytes()[0] * 256u + bytes()[1] : bytes()[0] * 256u;
    putNumber(data, room, static_cast<long>(word >> 5));
}

void TWordNumberField::set(const void* data, std::size_t room) {
    const uint32_t word = (limit(parse(data, room)) * 32u) & 0xFFFFu;
    // Buffer byte 0 is the image's first (high) byte.
    setValue((word >> 8) | ((word & 0xFFu) << 8));
}
