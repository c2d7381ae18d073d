/*
 * Holds the wanted picture in cells_ and the last sent one in shown_, so that flush() sends only
 * the differences. write() clips to the screen and widens a changed span for the row, and flush()
 * compares the two pictures within that span. A resize makes the next flush send everything.
 */
#include "platform/views/TScreenBuffer.h"

#include <algorithm>

TScreenBuffer::TScreenBuffer(int width, int height) {
    resize(width, height);
}

void TScreenBuffer::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cells_.assign(static_cast<size_t>(width_) * height_, ScreenCell{});
    shown_ = cells_;
    // An empty span has its low end at the width and its high end at 0, so the first markDirty()
    // sets both.
    dirtyLo_.assign(height_, width_);
    dirtyHi_.assign(height_, 0);
    sendAll_ = true;
    cursorSent_ = false;
}

void TScreenBuffer::markDirty(int y, int lo, int hi) {
    dirtyLo_[y] = std::min(dirtyLo_[y], lo);
    dirtyHi_[y] = std::max(dirtyHi_[y], hi);
}

void TScreenBuffer::write(int x, int y, const ScreenCell* cells, int count) {
    if (y < 0 || y >= height_) {
        return;
    }
    int from = std::max(x, 0);
    int to = std::min(x + count, width_);
    ScreenCell* row = &cells_[static_cast<size_t>(y) * width_];
    // The ends start crossed over, so lo < hi below holds only if a cell really changed.
    int lo = to;
    int hi = from;
    for (int i = from; i < to; ++i) {
        // Cells cut off on the left are skipped: with x = -2, column 0 takes cells[2].
        const ScreenCell& c = cells[i - x];
        if (row[i] != c) {
            row[i] = c;
            lo = std::min(lo, i);
            hi = i + 1;
        }
    }
    if (lo < hi) {
        markDirty(y, lo, hi);
    }
}

void TScreenBuffer::fill(ScreenCell cell) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            write(x, y, &cell, 1);
        }
    }
}

void TScreenBuffer::setCursor(int x, int y, CursorShape shape) {
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
}

int TScreenBuffer::flush(ScreenDriver& driver) {
    int sent = 0;
    for (int y = 0; y < height_; ++y) {
        int lo = sendAll_ ? 0 : dirtyLo_[y];
        int hi = sendAll_ ? width_ : dirtyHi_[y];
        const size_t base = static_cast<size_t>(y) * width_;
        int x = lo;
        while (x < hi) {
            // A cell that was changed and then changed back since the last flush is not sent.
            if (!sendAll_ && cells_[base + x] == shown_[base + x]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < hi && (sendAll_ || cells_[base + x] != shown_[base + x])) {
                shown_[base + x] = cells_[base + x];
                ++x;
            }
            driver.writeCells(start, y, &cells_[base + start], x - start);
            sent += x - start;
        }
        dirtyLo_[y] = width_;
        dirtyHi_[y] = 0;
    }
    sendAll_ = false;

    bool cursorChanged = !cursorSent_ || cursorX_ != shownCursorX_ || cursorY_ != shownCursorY_ ||
                         cursorShape_ != shownCursorShape_;
    // Sent cells also cause the cursor to be set again, even if it has not moved. With no change
    // at all the driver is not called.
    if (sent > 0 || cursorChanged) {
        driver.setCursor(cursorX_, cursorY_, cursorShape_);
        shownCursorX_ = cursorX_;
        shownCursorY_ = cursorY_;
        shownCursorShape_ = cursorShape_;
        cursorSent_ = true;
        driver.flush();
    }
    return sent;
}
