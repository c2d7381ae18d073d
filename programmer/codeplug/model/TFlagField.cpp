#include "programmer/codeplug/model/TFlagField.h"

#include "programmer/codeplug/model/TControlData.h"

void TFlagField::get(void* data, std::size_t room) const {
    uint16_t word = 0;
    if (!TControlData::readWord(data, room, word)) {
        return;
    }
    word = isOn(testBit(0)) ? static_cast<uint16_t>(word | itemMask())
                            : static_cast<uint16_t>(word & ~itemMask());
    TControlData::writeWord(data, room, word);
}

void TFlagField::set(const void* data, std::size_t room) {
    uint16_t word = 0;
    if (!TControlData::readWord(data, room, word)) {
        return;
    }
    // isOn is its own inverse, so it also turns the shown state into the stored bit.
    if (isOn((word & itemMask()) != 0)) {
        setBit(0);
    } else {
        clearBit(0);
    }
    propagate();
}
