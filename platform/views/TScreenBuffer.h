#pragma once

#include "platform/terminal/ScreenDriver.h"

#include <vector>

// The application's picture of the screen. Views write into it; flush hands the driver only
// the cells that differ from what it was last given, found within a dirty range per row.
class TScreenBuffer {
public:
    TScreenBuffer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // New size: every cell blank, and the next flush sends the whole screen.
    void resize(int width, int height);
    // Writes cells at (x, y), clipped to the screen.
    void write(int x, int y, const ScreenCell* cells, int count);
    void fill(ScreenCell cell);
    const ScreenCell& at(int x, int y) const { return cells_[y * width_ + x]; }

    void setCursor(int x, int y, CursorShape shape);
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
    CursorShape cursorShape() const { return cursorShape_; }

    // The next flush sends every cell, as after a resize or a lost screen.
    void invalidate() { sendAll_ = true; }
    // Sends what changed and the cursor; returns the number of cells sent.
    int flush(ScreenDriver& driver);

private:
    void markDirty(int y, int lo, int hi);

    int width_ = 0;
    int height_ = 0;
    std::vector<ScreenCell> cells_;
    std::vector<ScreenCell> shown_;
    std::vector<int> dirtyLo_;
    std::vector<int> dirtyHi_;
    bool sendAll_ = true;

    int cursorX_ = 0;
    int cursorY_ = 0;
    CursorShape cursorShape_ = CursorShape::Hidden;
    bool cursorSent_ = false;
    int shownCursorX_ = 0;
    int shownCursorY_ = 0;
    CursorShape shownCursorShape_ = CursorShape::Hidden;
};
