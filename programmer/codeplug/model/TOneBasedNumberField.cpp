#include "programmer/codeplug/model/TOneBasedNumberField.h"

void TOneBasedNumberField::get(void* data, std::size_t room) const {
    putNumber(data, room, bytes()[0] + 1L);
}

void TOneBasedNumberField::set(const void* data, std::size_t room) {
    setValue((limit(parse(data, room)) - 1u) & 0xFFu);
    propagate();
}
