#pragma once

#include "programmer/codeplug/model/TFieldDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TByteBuffer;

// Every field descriptor of the codeplug, in field-map order; the list owns them. It is
// built once from the field map and the link lines, loaded from the image whenever a codeplug
// arrives and stored into it whenever a window is accepted.
class TFieldList {
public:
    static constexpr uint16_t imageSize = 256;

    // Status codes of build, loadAll and storeAll.
    enum : int {
        stOk = 0,
        stBadLine = 1,    // a field map line was not a field of the image; it was left out
        stNoMemory = 2,   // the list could not be built
        stSmallImage = 3, // the image does not hold every field; nothing was moved
    };

    TFieldList();
    TFieldList(const TFieldList&) = delete;
    TFieldList& operator=(const TFieldList&) = delete;
    ~TFieldList();

    // Parses the built-in field map and link lines. With an image, every descriptor loads its
    // bits from it at once; without one they start zeroed.
    int build(const TByteBuffer* image = nullptr);
    // The same with other tables (each ended by an empty line).
    int build(const char* const* fieldMap, const char* const* linkLines, const TByteBuffer* image);

    // One field map line as a descriptor, loaded from image when given; nullptr when the line
    // is not a field that fits a 256-byte image.
    static std::unique_ptr<TFieldDescriptor> parseField(std::string_view line,
                                                        const uint8_t* image);

    // The first descriptor with this id; nullptr for 0 and for an id no line has.
    TFieldDescriptor* find(uint16_t id) const;
    int loadAll(const TByteBuffer& image);
    int storeAll(TByteBuffer& image) const;

    std::size_t size() const { return fields_.size(); }
    TFieldDescriptor& operator[](std::size_t i) const { return *fields_[i]; }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

private:
    void applyLink(std::string_view line);

    std::vector<std::unique_ptr<TFieldDescriptor>> fields_;
    // One past the last image byte a field touches.
    std::size_t extent_ = 0;
};
