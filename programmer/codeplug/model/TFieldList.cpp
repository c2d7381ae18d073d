#include "programmer/codeplug/model/TFieldList.h"

#include "programmer/codeplug/model/CodeplugTables.h"
#include "programmer/codeplug/model/TAddressField.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TChoiceField.h"
#include "programmer/codeplug/model/TDigitTextField.h"
#include "programmer/codeplug/model/TFlagField.h"
#include "programmer/codeplug/model/TFrequencyField.h"
#include "programmer/codeplug/model/TGapChoiceField.h"
#include "programmer/codeplug/model/TInvertedFlagField.h"
#include "programmer/codeplug/model/TLevelField.h"
#include "programmer/codeplug/model/TMinuteChoiceField.h"
#include "programmer/codeplug/model/TNumberField.h"
#include "programmer/codeplug/model/TOneBasedChoiceField.h"
#include "programmer/codeplug/model/TOneBasedNumberField.h"
#include "programmer/codeplug/model/TReservedField.h"
#include "programmer/codeplug/model/TScaledChoiceField.h"
#include "programmer/codeplug/model/TScrambledTextField.h"
#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/codeplug/model/TTextField.h"
#include "programmer/codeplug/model/TWordNumberField.h"

#include <algorithm>
#include <new>

TFieldList::TFieldList() = default;
TFieldList::~TFieldList() = default;

int TFieldList::build(const TByteBuffer* image) {
    return build(codeplugFieldMap, codeplugLinkLines, image);
}

int TFieldList::build(const char* const* fieldMap, const char* const* linkLines,
                      const TByteBuffer* image) {
    fields_.clear();
    extent_ = 0;
    const uint8_t* base = image && image->size() >= imageSize ? image->data() : nullptr;
    int status = stOk;
    try {
        std::size_t lines = 0;
        while (fieldMap && fieldMap[lines] && *fieldMap[lines]) {
            ++lines;
        }
        fields_.reserve(lines);
        // A table ends at its empty line (a null entry ends it too).
        for (; fieldMap && *fieldMap && **fieldMap; ++fieldMap) {
            auto field = parseField(*fieldMap, base);
            if (!field) {
                status = stBadLine;
                continue;
            }
            extent_ = std::max<std::size_t>(extent_, field->byte() + field->imageSpan());
            fields_.push_back(std::move(field));
        }
        for (; linkLines && *linkLines && **linkLines; ++linkLines) {
            applyLink(*linkLines);
        }
    } catch (const std::bad_alloc&) {
        fields_.clear();
        extent_ = 0;
        return stNoMemory;
    }
    return status;
}

std::unique_ptr<TFieldDescriptor> TFieldList::parseField(std::string_view text,
                                                         const uint8_t* image) {
    const TTableLine line(text);
    const int32_t id = line.number(0);
    const int32_t kind = line.number(1);
    const int32_t byte = line.number(2);
    int32_t bit = line.number(3);
    int32_t width = line.number(4);
    if (id < 0 || id > UINT16_MAX || byte < 0 || byte >= imageSize || bit < 0 || bit > 7 ||
        width < 0 || width > 8 * imageSize) {
        return nullptr;
    }
    // The width and start bit each kind works with; -1 takes the line's width as it is.
    int32_t needed = -1;
    switch (kind) {
    case fkFlag:
    case fkInvertedFlag:
        width = 1;
        break;
    case fkIndex:
    case fkByteNumber:
    case fkIndexTimes60:
    case fkIndexScaledBy48:
    case fkNumberMinusOne:
    case fkIndexPlusOne:
    case fkIndexWithGap:
    case fkClockScaledLevel:
        if (width < 1 || width > 8) {
            return nullptr;
        }
        break;
    case fkText:
    case fkScrambledText:
    case fkDisplayCodes:
        bit = 0;
        if (width < 8 || width % 8 != 0) {
            return nullptr;
        }
        break;
    case fkBcdFrequency:
        bit = 0;
        needed = 32;
        break;
    case fkAddressCodewords:
        needed = 64;
        break;
    case fkNumberTimes32Word:
        needed = 16;
        break;
    case fkReserved:
        break;
    default:
        return nullptr;
    }
    if (needed >= 0 && width != needed) {
        return nullptr;
    }
    if (byte + (bit + width + 7) / 8 > imageSize) {
        return nullptr;
    }

    const auto i = static_cast<uint16_t>(id);
    const auto n = static_cast<uint16_t>(byte);
    const auto b = static_cast<uint16_t>(bit);
    const auto w = static_cast<uint16_t>(width);
    const auto extra = [&line](std::size_t k) { return static_cast<uint32_t>(line.number(5 + k)); };
    switch (kind) {
    case fkReserved:
        return std::make_unique<TReservedField>(n, b, w, image);
    case fkFlag:
        return std::make_unique<TFlagField>(i, n, b, image);
    case fkIndex:
        return std::make_unique<TChoiceField>(i, n, b, w, image);
    case fkByteNumber:
        return std::make_unique<TNumberField>(i, n, b, w, image, extra(0), extra(1));
    case fkText:
        return std::make_unique<TTextField>(i, n, w, image,
                                            line.field(5).empty() ? '\0' : line.field(5)[0]);
    case fkBcdFrequency:
        return std::make_unique<TFrequencyField>(i, n, w, image);
    case fkIndexTimes60:
        return std::make_unique<TMinuteChoiceField>(i, n, b, w, image);
    case fkIndexScaledBy48:
        return std::make_unique<TScaledChoiceField>(i, n, b, w, image);
    case fkNumberMinusOne:
        return std::make_unique<TOneBasedNumberField>(i, n, b, w, image, extra(0), extra(1));
    case fkIndexPlusOne:
        return std::make_unique<TOneBasedChoiceField>(i, n, b, w, image);
    case fkScrambledText:
        return std::make_unique<TScrambledTextField>(i, n, w, image);
    case fkDisplayCodes:
        return std::make_unique<TDigitTextField>(i, n, w, image);
    case fkIndexWithGap:
        return std::make_unique<TGapChoiceField>(i, n, b, w, image);
    case fkAddressCodewords:
        return std::make_unique<TAddressField>(i, n, b, w, image, extra(0), extra(1), extra(2),
                                               extra(3));
    case fkNumberTimes32Word:
        return std::make_unique<TWordNumberField>(i, n, b, w, image, extra(0), extra(1));
    case fkClockScaledLevel:
        return std::make_unique<TLevelField>(i, n, b, w, image, extra(0), extra(1));
    case fkInvertedFlag:
        return std::make_unique<TInvertedFlagField>(i, n, b, image);
    }
    return nullptr;
}

void TFieldList::applyLink(std::string_view text) {
    const TTableLine line(text);
    const int32_t id = line.number(0);
    TFieldDescriptor* owner =
        id > 0 && id <= UINT16_MAX ? find(static_cast<uint16_t>(id)) : nullptr;
    if (owner == nullptr) {
        return;
    }
    // Room for count dependents, no more than the line lists.
    const std::size_t listed = line.count() > 2 ? line.count() - 2 : 0;
    const int32_t count = line.number(1);
    const std::size_t room = count <= 0 ? 0 : std::min<std::size_t>(listed, std::size_t(count));
    std::vector<TFieldDescriptor*> dependents;
    dependents.reserve(room);
    for (std::size_t k = 0; k < room; ++k) {
        const int32_t dep = line.number(2 + k);
        dependents.push_back(dep > 0 && dep <= UINT16_MAX ? find(static_cast<uint16_t>(dep))
                                                          : nullptr);
    }
    owner->setDependents(std::move(dependents));
}

TFieldDescriptor* TFieldList::find(uint16_t id) const {
    if (id == 0) {
        return nullptr;
    }
    for (const auto& field : fields_) {
        if (field->id() == id) {
            return field.get();
        }
    }
    return nullptr;
}

int TFieldList::loadAll(const TByteBuffer& image) {
    if (image.size() < extent_) {
        return stSmallImage;
    }
    for (const auto& field : fields_) {
        field->load(image.data());
    }
    return stOk;
}

int TFieldList::storeAll(TByteBuffer& image) const {
    if (image.size() < extent_) {
        return stSmallImage;
    }
    for (const auto& field : fields_) {
        field->store(image.data());
    }
    return stOk;
}
