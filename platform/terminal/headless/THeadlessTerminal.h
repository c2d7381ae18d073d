#pragma once

#include "platform/terminal/InputDriver.h"
#include "platform/terminal/ScreenDriver.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A terminal in memory: a screen of cells that tests can read back, and a queue of input
// events that tests fill. When the queue is empty, an optional input source (the screen-test
// script) is asked; without one, nothing comes.
class THeadlessTerminal : public ScreenDriver, public InputDriver {
public:
    explicit THeadlessTerminal(int width = 80, int height = 25, int colors = 16);

    // ScreenDriver
    int width() const override { return width_; }
    int height() const override { return height_; }
    int colors() const override { return colors_; }
    void writeCells(int x, int y, const ScreenCell* cells, int count) override;
    void setCursor(int x, int y, CursorShape shape) override;
    void flush() override { ++flushCount_; }
    void bell() override { ++bellCount_; }

    // InputDriver
    bool next(InputEvent& event, int timeoutMs) override;
    void suspendMouse() override { mouseSuspended_ = true; }
    void resumeMouse() override { mouseSuspended_ = false; }

    // What the screen shows: code page 437 bytes and attributes.
    std::string row(int y) const;
    std::string text(int x, int y, int length) const;
    std::uint8_t ch(int x, int y) const { return cell(x, y).ch; }
    std::uint8_t attr(int x, int y) const { return cell(x, y).attr; }
    ScreenCell cell(int x, int y) const;
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
    CursorShape cursorShape() const { return cursorShape_; }
    bool mouseSuspended() const { return mouseSuspended_; }

    // Counters for tests and benchmarks.
    int bellCount() const { return bellCount_; }
    int flushCount() const { return flushCount_; }
    long cellsWritten() const { return cellsWritten_; }
    void resetCounters();

    // Scripted input. Printable text arrives as characters with scan code 0; '\r' and '\n'
    // as Enter, '\t' as Tab, '\b' as Backspace, '\x1B' as Esc.
    void pushEvent(const InputEvent& event) { input_.push_back(event); }
    void pushKey(std::uint16_t keyCode, std::uint8_t shiftState = 0);
    void pushText(std::string_view text);
    void pushMouseDown(int x, int y, std::uint8_t buttons = 1);
    void pushMouseMove(int x, int y, std::uint8_t buttons = 1);
    void pushMouseUp(int x, int y);
    void pushClick(int x, int y, std::uint8_t buttons = 1);
    void pushDoubleClick(int x, int y);
    // The terminal takes the new size when the program reads the event.
    void pushResize(int width, int height);
    std::size_t pendingInput() const { return input_.size(); }

    using InputSource = std::function<bool(InputEvent&, int timeoutMs)>;
    void setInputSource(InputSource source) { source_ = std::move(source); }

    static InputEvent keyEvent(std::uint16_t keyCode, std::uint8_t shiftState = 0);
    static InputEvent mouseEvent(InputEvent::Kind kind, int x, int y, std::uint8_t buttons);
    static InputEvent resizeEvent(int width, int height);
    // The key event of one typed character.
    static InputEvent charEvent(char c);

private:
    void resize(int width, int height);

    int width_;
    int height_;
    int colors_;
    std::vector<ScreenCell> cells_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    CursorShape cursorShape_ = CursorShape::Hidden;
    bool mouseSuspended_ = false;
    int bellCount_ = 0;
    int flushCount_ = 0;
    long cellsWritten_ = 0;
    std::deque<InputEvent> input_;
    InputSource source_;
};
