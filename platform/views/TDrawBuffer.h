#pragma once

#include "platform/terminal/ScreenDriver.h"
#include "platform/views/ViewTypes.h"

#include <vector>

// One line of cells that a view composes before writing it with writeLine or writeBuf.
// The buffer grows to the cells written into it, so a view of any width the terminal
// reports is drawn whole; cells never written read as blanks (' ', attribute 0x07).
class TDrawBuffer {
public:
    // The widest line a buffer holds, beyond what ncurses reports (it keeps sizes in a
    // short). Writes past it are dropped and reads cut to it, so no count can make a
    // buffer huge or be read past its end.
    static constexpr int maxViewWidth = 32767;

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

    // The first `count` cells (at most maxViewWidth), blanks where nothing was written.
    const ScreenCell* cells(int count) const;
    // Cell i; a blank where nothing was written.
    const ScreenCell& operator[](int i) const;

private:
    // Makes cells [0, end) exist, end clipped to maxViewWidth; answers the clipped end.
    int reach(long long end) const;

    // Growing only adds blanks, which a reader of a const buffer may do.
    mutable std::vector<ScreenCell> data_;
};
