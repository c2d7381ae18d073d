/*
 * Reads the numbers the registry tracks out of a codeplug image and decides which of them a pager
 * holds exclusively. An image is first built into a field list; small helpers then turn its fields
 * into text, numbers or words, with empty or 0 standing for a missing field. held() works only on
 * the values already read, so fromImage must have succeeded or the members have been filled by
 * hand.
 */
#include "programmer/registry/TPagerNumbers.h"

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/decimalLong.h"

namespace {

// The receive frequency (TFrequencyField), whose text is the frequency in Hz.
constexpr uint16_t frequencyField = 3044;

std::string fieldText(const TFieldList& fields, uint16_t id) {
    const TFieldDescriptor* field = fields.find(id);
    return field != nullptr ? TNumberKey::trimmedInventory(field->text()) : std::string();
}

// A missing field and a zero or negative value all give 0, which callers take as "no number".
uint32_t fieldNumber(const TFieldList& fields, uint16_t id) {
    const int32_t value = decimalLong(fieldText(fields, id));
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

uint16_t fieldWord(const TFieldList& fields, uint16_t id, uint16_t mask = 0) {
    TFieldDescriptor* field = fields.find(id);
    if (field == nullptr) {
        return 0;
    }
    // The mask is set on the list's own descriptor and stays there after the call, though the list
    // is passed as const.
    if (mask != 0) {
        // A flag answers its item mask's bit.
        field->setItemMask(mask);
    }
    return field->word();
}

} // namespace

bool TPagerNumbers::fromImage(const TByteBuffer& image, TPagerNumbers& numbers) {
    TFieldList fields;
    // A smaller image would give a list of zeroed fields.
    if (image.size() < TFieldList::imageSize || fields.build(&image) != TFieldList::stOk) {
        return false;
    }
    // Collected in a local and assigned at the end, so a failed read leaves the caller's numbers
    // as they were.
    TPagerNumbers read;
    read.inventory = fieldText(fields, fieldId::inventory);
    read.codeA = fieldNumber(fields, fieldId::codeA);
    read.phaseA = fieldWord(fields, fieldId::phase);
    read.frameA = static_cast<uint16_t>(fieldNumber(fields, fieldId::frameA));
    read.secondAddress = fieldWord(fields, fieldId::secondAddress, 1) != 0;
    if (read.secondAddress) {
        read.codeB = fieldNumber(fields, fieldId::codeB);
        read.frameB = static_cast<uint16_t>(fieldNumber(fields, fieldId::frameB));
        read.groupB = fieldWord(fields, fieldId::typeOfCodeB) == 1;
    }
    read.frequency = decimalLong(fieldText(fields, frequencyField));
    numbers = read;
    return true;
}

std::vector<THeldNumber> TPagerNumbers::held() const {
    std::vector<THeldNumber> out;
    if (!inventory.empty()) {
        out.push_back({TNumberKey::inventory(inventory), TNumberField::inventory});
    }
    if (codeA != 0) {
        out.push_back({TNumberKey::address(codeA), TNumberField::codeA});
    }
    // With Code A and Code B both 1000007 only the codeA entry is listed; a second entry with the
    // same key would make a claim insert that key twice.
    if (secondAddress && !groupB && codeB != 0 && codeB != codeA) {
        out.push_back({TNumberKey::address(codeB), TNumberField::codeB});
    }
    return out;
}

std::string serialNumberOf(const TByteBuffer& pagerImage) {
    TFieldList fields;
    if (pagerImage.size() < TFieldList::imageSize ||
        fields.build(&pagerImage) != TFieldList::stOk) {
        return {};
    }
    return fieldText(fields, fieldId::serialNumber);
}
