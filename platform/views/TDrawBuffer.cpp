#include "platform/views/TDrawBuffer.h"

namespace {

uchar byte(char c) {
    return static_cast<uchar>(c);
}

} // namespace

void TDrawBuffer::moveChar(int indent, char c, uchar attr, int count) {
    if (indent < 0) {
        count += indent;
        indent = 0;
    }
    for (int i = indent; i < indent + count && i < maxViewWidth; ++i) {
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
    for (int i = indent; *str != '\0' && i < maxViewWidth; ++i, ++str) {
        if (i < 0) {
            continue;
        }
        data_[i].ch = byte(*str);
        if (attr != 0) {
            data_[i].attr = attr;
        }
    }
}

void TDrawBuffer::moveCStr(int indent, const char* str, ushort attrs) {
    if (str == nullptr) {
        return;
    }
    uchar normal = static_cast<uchar>(attrs & 0xFF);
    uchar highlight = static_cast<uchar>(attrs >> 8);
    bool highlighted = false;
    int i = indent;
    for (; *str != '\0' && i < maxViewWidth; ++str) {
        if (*str == '~') {
            highlighted = !highlighted;
            continue;
        }
        uchar current = highlighted ? highlight : normal;
        if (i >= 0) {
            data_[i].ch = byte(*str);
            data_[i].attr = current;
        }
        ++i;
    }
}

void TDrawBuffer::moveBuf(int indent, const void* source, uchar attr, int count) {
    const char* s = static_cast<const char*>(source);
    for (int k = 0; k < count; ++k) {
        int i = indent + k;
        if (i < 0) {
            continue;
        }
        if (i >= maxViewWidth) {
            break;
        }
        data_[i].ch = byte(s[k]);
        if (attr != 0) {
            data_[i].attr = attr;
        }
    }
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
    if (indent >= 0 && indent < maxViewWidth) {
        data_[indent].attr = attr;
    }
}

void TDrawBuffer::putChar(int indent, char c) {
    if (indent >= 0 && indent < maxViewWidth) {
        data_[indent].ch = byte(c);
    }
}
