#pragma once

#include "platform/views/ViewTypes.h"

#include <vector>

// A view's colour table: entry 0 holds the number of entries, entries 1 to n map the view's
// colour indices to its owner's (or, at the application, to attribute bytes).
class TPalette {
public:
    TPalette() : data_(1, 0) {}
    // Takes len entries from d (the count byte is not part of d).
    TPalette(const char* d, ushort len);
    // The stored form: a count byte followed by the entries.
    static TPalette fromRecord(const uchar* record);

    uchar& operator[](int index) { return data_[index]; }
    uchar operator[](int index) const { return data_[index]; }
    int size() const { return data_[0]; }
    // The count byte followed by the entries; size() + 1 bytes.
    uchar* data() { return data_.data(); }
    const uchar* data() const { return data_.data(); }

private:
    std::vector<uchar> data_;
};
