#include "programmer/codeplug/model/TSequentialNumbers.h"

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TCapcode.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/decimalLong.h"

#include <cstdio>

namespace {

uint32_t numberOf(const TFieldDescriptor& field) {
    return static_cast<uint32_t>(decimalLong(field.text()));
}

// A flag's state: the flag descriptors answer their item mask's bit.
bool flagSet(TFieldDescriptor& field) {
    field.setItemMask(1);
    return field.word() != 0;
}

std::string formatted(const char* format, unsigned long value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, format, value);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void storeAddress(TFieldDescriptor& code, TFieldDescriptor& frame, const TCapcode& address) {
    code.setText(formatted("%09lu", address.capcode()));
    frame.setText(formatted("%lu", address.frame()));
}

} // namespace

std::string TSequentialNumbers::nextInventory(std::string_view text) {
    std::string next(text);
    if (next.empty()) {
        return "0";
    }
    for (std::size_t i = next.size(); i-- > 0;) {
        char& c = next[i];
        if (c == '9') {
            c = '0';
            continue;
        }
        if (c >= '0' && c < '9') {
            ++c;
        } else {
            c = '0';
        }
        break;
    }
    return next;
}

void TSequentialNumbers::advance(TFieldList& fields) {
    if (TFieldDescriptor* inventory = fields.find(fieldId::inventory)) {
        inventory->setText(nextInventory(inventory->text()));
    }

    TFieldDescriptor* codeA = fields.find(fieldId::codeA);
    TFieldDescriptor* frameA = fields.find(fieldId::frameA);
    TFieldDescriptor* phase = fields.find(fieldId::phase);
    if (codeA == nullptr || frameA == nullptr || phase == nullptr) {
        return;
    }
    // The pager's one phase, as it was: a group Code B keeps it (and its frame) for Code A,
    // so that the next pager still takes the group's pages, however far Code A moved.
    const uint16_t sharedPhase = phase->word();
    TCapcode a(numberOf(*codeA), static_cast<uint16_t>(numberOf(*frameA)), sharedPhase, 0);
    a.increment();

    TFieldDescriptor* second = fields.find(fieldId::secondAddress);
    TFieldDescriptor* codeB = fields.find(fieldId::codeB);
    TFieldDescriptor* frameB = fields.find(fieldId::frameB);
    TFieldDescriptor* typeB = fields.find(fieldId::typeOfCodeB);
    const bool withB = second != nullptr && codeB != nullptr && frameB != nullptr &&
                       typeB != nullptr && flagSet(*second);
    TCapcode b(0);
    if (withB) {
        b = TCapcode(numberOf(*codeB), static_cast<uint16_t>(numberOf(*frameB)), sharedPhase,
                     typeB->word());
        if (!b.isGroup() && b.capcode() == a.capcode()) {
            a.increment();
            b.increment(2);
            b.setFrame(a.frame());
        } else {
            b.incrementIfIndividual();
            if (b.isGroup()) {
                a.setPhase(b.phase());
                a.setFrame(b.frame());
            }
        }
    }

    // Code A first: storing Code B compares its first codeword with Code A's to set the
    // "shares codeword 1" flag, which must see the new Code A, not the old one.
    storeAddress(*codeA, *frameA, a);
    phase->setWord(a.phase());
    if (withB) {
        storeAddress(*codeB, *frameB, b);
    }
}
