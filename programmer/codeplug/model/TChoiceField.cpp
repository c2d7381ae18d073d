#include "programmer/codeplug/model/TChoiceField.h"

#include "programmer/codeplug/model/TControlData.h"

void TChoiceField::get(void* data, std::size_t room) const {
    TControlData::writeWord(data, room, indexOf(bytes()[0]));
}

void TChoiceField::set(const void* data, std::size_t room) {
    uint16_t word = 0;
    if (!TControlData::readWord(data, room, word)) {
        return;
    }
    setValue(storedOf(word));
    propagate();
}
