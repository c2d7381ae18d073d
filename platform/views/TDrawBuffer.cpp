/*
 * Composes one line of cells in a vector that grows as it is written. The writers go through
 * reach, which makes the cells exist and answers where to stop, and they skip columns below 0, so
 * text that begins left of the buffer loses its head. Growth may move the vector, so a pointer or
 * reference got from cells or operator[] holds only until the buffer next grows.
 */
#include "platform/views/TDrawBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

uchar byte(char c) {
    return static_cast<uchar>(c);
}

const ScreenCell blank{};

} // namespace

// The end is a long long so that callers can add indent and count without int overflow. A negative
// end gives 0, and 40000 gives 32767.
int TDrawBuffer::reach(long long end) const {
    const int clipped = static_cast<int>(std::clamp<long long>(end, 0, maxViewWidth));
    if (clipped > static_cast<int>(data_.size())) {
        data_.resize(static_cast<std::size_t>(clipped));
    }
    return clipped;
}

const ScreenCell* TDrawBuffer::cells(int count) const {
    // At least one cell is made, so that a count of 0 still gives a pointer to a real cell.
    reach(std::max(count, 1));
    return data_.data();
}

const ScreenCell& TDrawBuffer::operator[](int i) const {
    return i >= 0 && i < static_cast<int>(data_.size()) ? data_[static_cast<std::size_t>(i)]
                                                        : blank;
}

void TDrawBuffer::moveChar(int indent, char c, uchar attr, int count) {
    const int from = std::max(indent, 0);
    const int to = reach(static_cast<long long>(indent) + count);
    for (int i = from; i < to; ++i) {
        if (c != 0) {
            data_[i].ch = byte(c);
        }
        if (attr != 0) {
            data_[i].attr = attr;
        }
    }
}

void TDrawBuffer::moveStr(int indent, const char* str, uchar attr) {
    if (str == nullptr) {
        return;
    }
    moveBuf(indent, str, attr,
            static_cast<int>(std::min<std::size_t>(std::strlen(str), maxViewWidth + 1ULL)));
}

void TDrawBuffer::moveCStr(int indent, const char* str, ushort attrs) {
    if (str == nullptr) {
        return;
    }
    auto normal = static_cast<uchar>(attrs & 0xFF);
    auto highlight = static_cast<uchar>(attrs >> 8);
    bool highlighted = false;
    long long i = indent;
    for (; *str != '\0' && i < maxViewWidth; ++str) {
        // A '~' takes no column: "~O~K" at indent 0 puts O in cell 0 with the high byte and K in
        // cell 1 with the low one.
        if (*str == '~') {
            highlighted = !highlighted;
            continue;
        }
        uchar current = highlighted ? highlight : normal;
        if (i >= 0) {
            reach(i + 1);
            data_[i].ch = byte(*str);
            data_[i].attr = current;
        }
        ++i;
    }
}

void TDrawBuffer::moveBuf(int indent, const void* source, uchar attr, int count) {
    const char* s = static_cast<const char*>(source);
    const int from = std::max(indent, 0);
    const int to = reach(static_cast<long long>(indent) + count);
    for (int i = from; i < to; ++i) {
        // With indent -2, cell 0 takes s[2].
        data_[i].ch = byte(s[i - indent]);
        if (attr != 0) {
            data_[i].attr = attr;
        }
    }
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
    // At indent 32767 reach answers 32767, so the test fails and nothing is written.
    if (indent >= 0 && indent < reach(indent + 1LL)) {
        data_[indent].attr = attr;
    }
}

void TDrawBuffer::putChar(int indent, char c) {
    if (indent >= 0 && indent < reach(indent + 1LL)) {
        data_[indent].ch = byte(c);
    }
}
