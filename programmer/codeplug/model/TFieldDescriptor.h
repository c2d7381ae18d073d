#pragma once

#include "programmer/codeplug/model/TBitField.h"
#include "programmer/codeplug/model/TFieldKind.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One field of the codeplug image, between the image and the control that shows it. It keeps
// a working copy of the field's bits (loaded by load, written back only by store), converts
// them to and from the control's data, limits values that are out of range and marks that it
// did so, and brings its dependents up to date.
//
// Control data is the control's place in a window's data record: a 16-bit cluster word in
// native byte order, or a NUL-terminated text. get and set take a pointer to that place and
// the number of bytes there (`room`); get never writes more than min(room, dataSize()) bytes
// and set never reads past the text's terminator or `room`.
class TFieldDescriptor : public TBitField {
public:
    TFieldDescriptor(uint16_t id, uint16_t byte, uint16_t startBit, uint16_t width,
                     const uint8_t* image);

    // `image` is the start of the codeplug image; the field lives at image + byte().
    void load(const uint8_t* image) { loadBits(image + byte_); }
    void store(uint8_t* image) const { storeBits(image + byte_); }

    // Brings the dependents up to date after this field changed.
    virtual void propagate() {}
    virtual void get(void* data, std::size_t room) const = 0;
    virtual void set(const void* data, std::size_t room) = 0;
    // Bytes a get writes at most: 2 for a cluster word, the longest text plus its terminator,
    // 0 when the field moves no data.
    virtual std::size_t dataSize() const = 0;
    // The kind of the field map line that made this descriptor.
    virtual TFieldKind kind() const = 0;

    uint16_t id() const { return id_; }
    uint16_t byte() const { return byte_; }
    // The bit of a cluster word this field occupies; callers set it before each transfer.
    uint16_t itemMask() const { return itemMask_; }
    void setItemMask(uint16_t mask) { itemMask_ = mask; }
    // True when the last set had to limit or replace the value.
    bool outOfRange() const { return outOfRange_; }

    // Dependents, in link-line order; an id the list did not know stays an empty slot, so
    // that the others keep their positions. They are not owned.
    void setDependents(std::vector<TFieldDescriptor*> dependents);
    std::size_t dependentCount() const { return dependents_.size(); }
    // Dependent i (from 0), or nullptr when there is none.
    TFieldDescriptor* dependent(std::size_t i) const;

    // Conveniences over get and set for callers without a data record (they allocate).
    std::string text() const;
    void setText(std::string_view text);
    uint16_t word() const;
    void setWord(uint16_t word);

protected:
    void setOutOfRange(bool flag) { outOfRange_ = flag; }

private:
    uint16_t id_;
    uint16_t byte_;
    uint16_t itemMask_ = 1;
    bool outOfRange_ = false;
    std::vector<TFieldDescriptor*> dependents_;
};
