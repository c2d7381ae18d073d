/*
 * Builds a palette by storing the entry count in byte 0, which limits it to 255 entries, and the
 * entries after it.
 */
#include "platform/views/TPalette.h"

#include <algorithm>

TPalette::TPalette(const char* d, ushort len) {
    len = std::min<ushort>(len, 255);
    data_.resize(len + 1u);
    data_[0] = static_cast<uchar>(len);
    for (ushort i = 0; i < len; ++i) {
        data_[i + 1u] = static_cast<uchar>(d[i]);
    }
}

TPalette TPalette::fromRecord(const uchar* record) {
    return TPalette(reinterpret_cast<const char*>(record + 1), record[0]);
}
