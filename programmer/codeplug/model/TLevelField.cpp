#include "programmer/codeplug/model/TLevelField.h"

#include "programmer/codeplug/model/TControlData.h"
#include "programmer/codeplug/model/decimalLong.h"

int TLevelField::columnOf(long clockCode) {
    for (std::size_t c = 0; c < clockCodes.size(); ++c) {
        if (clockCodes[c] == clockCode) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

int TLevelField::decode(uint8_t stored, int column) {
    if (column >= 0) {
        for (std::size_t row = 0; row < table.size(); ++row) {
            if (table[row][column] == stored) {
                return static_cast<int>(row) + 6;
            }
        }
    }
    return 13;
}

int TLevelField::currentColumn() const {
    const TFieldDescriptor* clock = dependent(0);
    if (clock == nullptr) {
        return -1;
    }
    char text[16] = "";
    if (clock->dataSize() > sizeof text) {
        return -1;
    }
    clock->get(text, sizeof text);
    return columnOf(decimalLong(TControlData::readText(text, sizeof text)));
}

void TLevelField::get(void* data, std::size_t room) const {
    putNumber(data, room, decode(bytes()[0], currentColumn()));
}

void TLevelField::set(const void* data, std::size_t room) {
    const uint32_t v = limit(parse(data, room));
    const int column = currentColumn();
    if (column >= 0 && v >= 6 && v <= 12) {
        setValue(table[v - 6][column]);
    }
}
