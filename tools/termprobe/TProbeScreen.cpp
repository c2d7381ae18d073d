/*
 * Draws a fixed test pattern and keeps its status and note lines up to date. showEvent and
 * showNote only store text; it reaches the driver at the next draw, which takes the driver's size,
 * has compose rebuild the whole grid through put, and sends the cells that differ from the last
 * grid sent. draw doesn't flush, so the caller does that afterwards, as main does.
 */
#include "tools/termprobe/TProbeScreen.h"

#include <cstdio>

namespace {

const char hexDigits[] = "0123456789ABCDEF";

} // namespace

TProbeScreen::TProbeScreen(ScreenDriver& screen, std::string title)
    : screen_(screen), title_(std::move(title)) {}

std::string TProbeScreen::describe(const InputEvent& ev) {
    char text[96];
    using K = InputEvent::Kind;
    const char* mouse = nullptr;
    switch (ev.kind) {
    case K::Key:
        std::snprintf(text, sizeof text, "key=%04X shift=%02X", ev.keyCode, ev.shiftState);
        return text;
    case K::Resize:
        std::snprintf(text, sizeof text, "resize %dx%d", ev.x, ev.y);
        return text;
    case K::MouseDown:
        mouse = "down";
        break;
    case K::MouseUp:
        mouse = "up";
        break;
    case K::MouseMove:
        mouse = "move";
        break;
    case K::MouseWheelUp:
        mouse = "wheelup";
        break;
    case K::MouseWheelDown:
        mouse = "wheeldown";
        break;
    case K::None:
        return "none";
    }
    std::snprintf(text, sizeof text, "%s x=%d y=%d buttons=%u shift=%02X", mouse, ev.x, ev.y,
                  ev.buttons, ev.shiftState);
    return text;
}

void TProbeScreen::showEvent(const InputEvent& event) {
    // The number rises with every event, so a repeat of the same key still changes the row.
    status_ = "#" + std::to_string(++eventCount_) + " " + describe(event);
}

void TProbeScreen::showNote(const std::string& note) {
    note_ = note;
}

// Clips cell by cell and never wraps: in a 40-column window the attribute pair at column 40 is
// dropped, not carried to the next row.
void TProbeScreen::put(int x, int y, const std::string& bytes, uint8_t attr) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int cx = x + static_cast<int>(i);
        if (cx < 0 || cx >= width_ || y < 0 || y >= height_) {
            continue;
        }
        cells_[static_cast<size_t>(y * width_ + cx)] = {static_cast<uint8_t>(bytes[i]), attr};
    }
}

void TProbeScreen::compose() {
    cells_.assign(static_cast<size_t>(width_ * height_), ScreenCell{' ', 0x07});
    put(0, 0, std::string(static_cast<size_t>(width_), ' '), 0x70);
    put(1, 0, title_, 0x70);

    // Glyphs: row r holds bytes 16r to 16r+15 at columns 3 to 18.
    for (int r = 0; r < 16; ++r) {
        put(1, 2 + r, std::string(1, hexDigits[r]), 0x0E);
        std::string row;
        for (int c = 0; c < 16; ++c) {
            // Row 0 starts with a zero byte, which works because put goes by the string's size,
            // not by a terminator.
            row.push_back(static_cast<char>(r * 16 + c));
        }
        put(3, 2 + r, row, 0x07);
    }
    // Attributes: background r, foreground c at columns 22 + 2c, drawn as the two digits.
    for (int bg = 0; bg < 16; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            // The digits read foreground first, but the background is the high half of the byte:
            // bg 1, fg 14 draws "E1" in 0x1E at column 50, row 3.
            put(22 + 2 * fg, 2 + bg, {hexDigits[fg], hexDigits[bg]},
                static_cast<uint8_t>(bg << 4 | fg));
        }
    }
    // A double frame around a single one, and the shades.
    put(57, 2, "\xC9" + std::string(20, '\xCD') + "\xBB", 0x1F);
    for (int y = 3; y < 9; ++y) {
        put(57, y, "\xBA" + std::string(20, ' ') + "\xBA", 0x1F);
    }
    put(57, 9, "\xC8" + std::string(20, '\xCD') + "\xBC", 0x1F);
    put(60, 4, "\xDA" + std::string(14, '\xC4') + "\xBF", 0x1E);
    put(60, 5, "\xB3 Frame \x18\x19\x1B\x1A   \xB3", 0x1E);
    put(60, 6, "\xC0" + std::string(14, '\xC4') + "\xD9", 0x1E);
    put(57, 11, "\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB\xDC\xDF\xDD\xDE \x11\xC4\xD9 Done", 0x07);
    // The space after \x03 ends the escape; without it the c of "centred" would be read as another
    // hex digit.
    put(57, 12, "\x03 centred  \xFE\xF9\xFA", 0x07);

    put(1, 19, "Any key shows its code below.  q or F10: quit   m: mouse off/on", 0x07);
    put(1, 20, "c: cursor hidden/underline/block   b: bell", 0x07);
    put(1, 22, note_, 0x07);
    // Drawn last so that the status wins in a short window: at height 20 it covers the key help on
    // row 19.
    put(0, height_ - 1, std::string(static_cast<size_t>(width_), ' '), 0x30);
    put(1, height_ - 1, status_, 0x30);
}

void TProbeScreen::draw() {
    if (screen_.width() != width_ || screen_.height() != height_) {
        width_ = screen_.width();
        height_ = screen_.height();
        // The old copy has the old row length, so it must be refilled before the loop below
        // indexes it.
        shownValid_ = false;
    }
    compose();
    if (!shownValid_) {
        // compose puts no cell with this pair, as 0xFF goes only with the digit F, so every cell
        // counts as changed.
        shown_.assign(cells_.size(), ScreenCell{0, 0xFF});
    }
    // Each run of changed cells of a row goes out as one piece.
    for (int y = 0; y < height_; ++y) {
        const auto row = static_cast<size_t>(y * width_);
        int x = 0;
        while (x < width_) {
            if (cells_[row + static_cast<size_t>(x)] == shown_[row + static_cast<size_t>(x)]) {
                ++x;
                continue;
            }
            // An unchanged cell ends the run: changes at columns 4, 5 and 8 make two writes, of
            // lengths 2 and 1.
            int end = x;
            while (end < width_ && !(cells_[row + static_cast<size_t>(end)] ==
                                     shown_[row + static_cast<size_t>(end)])) {
                ++end;
            }
            screen_.writeCells(x, y, &cells_[row + static_cast<size_t>(x)], end - x);
            x = end;
        }
    }
    shown_ = cells_;
    shownValid_ = true;
}
