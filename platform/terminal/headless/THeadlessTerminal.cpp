/*
 * Stands in for a real terminal by keeping the screen as a grid of cells in memory and taking its
 * input from a queue. Output calls change the grid, the cursor and the counters, which cell(),
 * row() and text() or the counters then show. The push functions build events for next(), which
 * hands out queued ones first and turns to source_ when there are none. A resize event takes
 * effect on the grid only when next() delivers it.
 */
#include "platform/terminal/headless/THeadlessTerminal.h"

#include "platform/terminal/KeyCodes.h"

#include <algorithm>

THeadlessTerminal::THeadlessTerminal(int width, int height, int colors) : colors_(colors) {
    resize(width, height);
}

void THeadlessTerminal::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The old contents are dropped, not copied over, so everything must be drawn again. Widening
    // before the product keeps it from overflowing an int.
    cells_.assign(static_cast<size_t>(width_) * height_, ScreenCell{});
    // The inner max keeps the cursor at 0 when a side is 0, where width_ - 1 would be -1.
    cursorX_ = std::min(cursorX_, std::max(width_ - 1, 0));
    cursorY_ = std::min(cursorY_, std::max(height_ - 1, 0));
}

void THeadlessTerminal::writeCells(int x, int y, const ScreenCell* cells, int count) {
    if (y < 0 || y >= height_) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Clipping is done cell by cell, so a run that starts left of the screen still shows its
        // visible part: x = -2 with 5 cells fills columns 0 to 2 from cells[2] on.
        if (x + i >= 0 && x + i < width_) {
            cells_[static_cast<size_t>(y) * width_ + x + i] = cells[i];
        }
    }
    // Adds the whole count, clipped cells included; a row off the screen has returned above and
    // adds nothing.
    cellsWritten_ += count;
}

void THeadlessTerminal::setCursor(int x, int y, CursorShape shape) {
    // The position is stored as given, without the clamping that resize() does.
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
}

bool THeadlessTerminal::next(InputEvent& event, int timeoutMs) {
    if (input_.empty()) {
        // The timeout matters only to source_. With no queue and no source the call returns false
        // at once, without waiting.
        if (!source_ || !source_(event, timeoutMs)) {
            return false;
        }
    } else {
        event = input_.front();
        input_.pop_front();
    }
    // Done here and not when pushed, so events queued before the resize are still handled at the
    // old size, and the caller finds the new, blank grid on receiving this one.
    if (event.kind == InputEvent::Kind::Resize) {
        resize(event.x, event.y);
    }
    return true;
}

ScreenCell THeadlessTerminal::cell(int x, int y) const {
    // Positions off the screen read as a default cell, which lets text() run past an edge and
    // still return length characters.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return ScreenCell{};
    }
    return cells_[static_cast<size_t>(y) * width_ + x];
}

std::string THeadlessTerminal::row(int y) const {
    return text(0, y, width_);
}

std::string THeadlessTerminal::text(int x, int y, int length) const {
    std::string s;
    for (int i = 0; i < length; ++i) {
        s.push_back(static_cast<char>(cell(x + i, y).ch));
    }
    return s;
}

// Screen, cursor and queued input stay as they are, so a test can count from a point in the middle
// of a run.
void THeadlessTerminal::resetCounters() {
    bellCount_ = 0;
    flushCount_ = 0;
    cellsWritten_ = 0;
}

InputEvent THeadlessTerminal::keyEvent(std::uint16_t keyCode, std::uint8_t shiftState) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.keyCode = keyCode;
    e.shiftState = shiftState;
    return e;
}

InputEvent THeadlessTerminal::mouseEvent(InputEvent::Kind kind, int x, int y,
                                         std::uint8_t buttons) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    return e;
}

InputEvent THeadlessTerminal::resizeEvent(int width, int height) {
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.x = width;
    e.y = height;
    return e;
}

InputEvent THeadlessTerminal::charEvent(char c) {
    switch (c) {
    case '\r':
    // Both line ends give Enter, so the text "\r\n" makes two Enter keys.
    case '\n':
        return keyEvent(kb::Enter);
    case '\t':
        return keyEvent(kb::Tab);
    case '\b':
        return keyEvent(kb::Back);
    case '\x1B':
        return keyEvent(kb::Esc);
    default:
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed: 0xE4
        // becomes key code 0x00E4, not 0xFFE4.
        return keyEvent(static_cast<std::uint8_t>(c));
    }
}

void THeadlessTerminal::pushKey(std::uint16_t keyCode, std::uint8_t shiftState) {
    pushEvent(keyEvent(keyCode, shiftState));
}

void THeadlessTerminal::pushText(std::string_view text) {
    for (char c : text) {
        pushEvent(charEvent(c));
    }
}

void THeadlessTerminal::pushMouseDown(int x, int y, std::uint8_t buttons) {
    pushEvent(mouseEvent(InputEvent::Kind::MouseDown, x, y, buttons));
}

void THeadlessTerminal::pushMouseMove(int x, int y, std::uint8_t buttons) {
    pushEvent(mouseEvent(InputEvent::Kind::MouseMove, x, y, buttons));
}

void THeadlessTerminal::pushMouseUp(int x, int y) {
    pushEvent(mouseEvent(InputEvent::Kind::MouseUp, x, y, 0));
}

void THeadlessTerminal::pushClick(int x, int y, std::uint8_t buttons) {
    pushMouseDown(x, y, buttons);
    pushMouseUp(x, y);
}

void THeadlessTerminal::pushDoubleClick(int x, int y) {
    // Queues down, up, down, up on one cell; the events carry no mark of a double click, so the
    // receiver has to recognise it.
    pushClick(x, y);
    pushClick(x, y);
}

void THeadlessTerminal::pushResize(int width, int height) {
    pushEvent(resizeEvent(width, height));
}
