#include "programmer/codeplug/model/TFieldList.h"

#include "programmer/codeplug/model/CodeplugTables.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldKindRow.h"
#include "programmer/codeplug/model/TTableLine.h"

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
    const TFieldKindRow* row = TFieldKindRow::find(kind);
    if (row == nullptr || !row->shape(bit, width) || byte + (bit + width + 7) / 8 > imageSize) {
        return nullptr;
    }
    return row->make({static_cast<uint16_t>(id), static_cast<uint16_t>(byte),
                      static_cast<uint16_t>(bit), static_cast<uint16_t>(width), image, line});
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
