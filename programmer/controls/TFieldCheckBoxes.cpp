/*
 * Gives getData and setData a second meaning while sfDefault is set: the first answers whether one
 * box is checked, the second collects the captions of the checked boxes. Otherwise both act as in
 * TCheckBoxes.
 */
#include "programmer/controls/TFieldCheckBoxes.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char separator[] = " / ";

} // namespace

TFieldCheckBoxes::TFieldCheckBoxes(const TRect& bounds, ushort aHelpCtx, TSItem* aStrings)
    : TCheckBoxes(bounds, aStrings) {
    helpCtx = aHelpCtx;
}

void TFieldCheckBoxes::getData(void* rec) {
    if ((state & sfDefault) == 0) {
        TCheckBoxes::getData(rec);
        return;
    }
    // The record carries the question in and the answer out, so the id is read first. With helpCtx
    // 3060, id 3062 tests bit 2.
    uint16_t field = 0;
    std::memcpy(&field, rec, sizeof field);
    const int i = static_cast<int>(field) - static_cast<int>(helpCtx);
    TCheckBoxes::getData(rec);
    const uint16_t answer = (i >= 0 && i < 16 && (value & (1u << i)) != 0) ? 1 : 0;
    std::memcpy(rec, &answer, sizeof answer);
}

void TFieldCheckBoxes::setData(void* rec) {
    if ((state & sfDefault) == 0) {
        TCheckBoxes::setData(rec);
        return;
    }
    char* text = static_cast<char*>(rec);
    // Captions are appended to the text already in the record, which must be terminated and have
    // room.
    std::size_t end = std::strlen(text);
    for (int i = 0; i < itemCount() && i < 16; ++i) {
        if ((value & (1u << i)) != 0) {
            const std::string& item = strings[static_cast<std::size_t>(i)];
            std::memcpy(text + end, item.data(), item.size());
            end += item.size();
            std::memcpy(text + end, separator, sizeof separator - 1);
            end += sizeof separator - 1;
        }
    }
    text[end] = '\0';
}

// Worst case with every box checked, plus the terminator; text already in the record is not
// counted.
std::size_t TFieldCheckBoxes::queryTextSize() const {
    std::size_t n = 1;
    for (int i = 0; i < itemCount() && i < 16; ++i) {
        n += strings[static_cast<std::size_t>(i)].size() + sizeof separator - 1;
    }
    return n;
}
