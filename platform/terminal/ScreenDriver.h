#pragma once

#include <cstdint>

// One character cell: a code page 437 byte and a PC attribute (high nibble background,
// low nibble foreground, in the BIOS colour order where 1 is blue and 4 is red).
struct ScreenCell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const ScreenCell&) const = default;
};

enum class CursorShape { Hidden, Underline, Block };

// The output half of a terminal. The event loop is its only caller: it hands over the cells
// that changed since the last flush, places the cursor and flushes once per loop turn.
class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Number of colours the terminal shows: 1 (monochrome), 8, 16 or more.
    virtual int colors() const = 0;

    virtual void writeCells(int x, int y, const ScreenCell* cells, int count) = 0;
    virtual void setCursor(int x, int y, CursorShape shape) = 0;
    virtual void flush() = 0;
    virtual void bell() = 0;
};
