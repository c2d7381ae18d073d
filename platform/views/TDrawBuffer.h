#pragma once

#include "platform/terminal/ScreenDriver.h"
#include "platform/views/ViewTypes.h"

// One line of cells that a view composes before writing it with writeLine or writeBuf.
// Every operation is clipped to the buffer's width.
class TDrawBuffer {
public:
    static constexpr int maxViewWidth = 512;

    // c == 0 keeps the characters, attr == 0 keeps the attributes.
    void moveChar(int indent, char c, uchar attr, int count);
    // Characters of str; attr == 0 keeps the attributes.
    void moveStr(int indent, const char* str, uchar attr);
    // Characters of str in the low byte of attrs; each '~' switches to the high byte and back.
    void moveCStr(int indent, const char* str, ushort attrs);
    // count characters from source; attr == 0 keeps the attributes.
    void moveBuf(int indent, const void* source, uchar attr, int count);
    void putAttribute(int indent, uchar attr);
    void putChar(int indent, char c);

    const ScreenCell* cells() const { return data_; }
    const ScreenCell& operator[](int i) const { return data_[i]; }

private:
    ScreenCell data_[maxViewWidth];
};
