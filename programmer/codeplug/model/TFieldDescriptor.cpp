#include "programmer/codeplug/model/TFieldDescriptor.h"

#include "programmer/codeplug/model/TControlData.h"

#include <utility>

TFieldDescriptor::TFieldDescriptor(uint16_t id, uint16_t byte, uint16_t startBit, uint16_t width,
                                   const uint8_t* image)
    : TBitField(width, startBit, image ? image + byte : nullptr), id_(id), byte_(byte) {}

void TFieldDescriptor::setDependents(std::vector<TFieldDescriptor*> dependents) {
    dependents_ = std::move(dependents);
}

TFieldDescriptor* TFieldDescriptor::dependent(std::size_t i) const {
    return i < dependents_.size() ? dependents_[i] : nullptr;
}

std::string TFieldDescriptor::text() const {
    std::string buffer(dataSize() + 1, '\0');
    get(buffer.data(), buffer.size());
    buffer.resize(TControlData::readText(buffer.data(), buffer.size()).size());
    return buffer;
}

void TFieldDescriptor::setText(std::string_view text) {
    const std::string terminated(text);
    set(terminated.c_str(), terminated.size() + 1);
}

uint16_t TFieldDescriptor::word() const {
    uint16_t w = 0;
    get(&w, sizeof w);
    return w;
}

void TFieldDescriptor::setWord(uint16_t word) {
    set(&word, sizeof word);
}
