#pragma once

#include <cstdint>

// One raw input event from a terminal. Double clicks, auto-repeat and Alt-letter hot keys
// are the framework's business; the driver reports presses, releases and positions.
struct InputEvent {
    enum class Kind : uint8_t {
        None,
        Key,
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheelUp,
        MouseWheelDown,
        Resize
    };
    Kind kind = Kind::None;
    uint16_t keyCode = 0;   // kb:: code for Kind::Key
    uint8_t shiftState = 0; // kb::Shift / kb::CtrlShift / kb::AltShift bits
    int x = 0, y = 0;       // mouse cell, or the new width and height for Kind::Resize
    uint8_t buttons = 0;    // bit 0 left, bit 1 right, bit 2 middle (buttons held)
};

// The input half of a terminal.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    // The next event, waiting at most timeoutMs milliseconds (0: do not wait). False when
    // nothing came in time.
    virtual bool next(InputEvent& event, int timeoutMs) = 0;
    // The mouse pointer is switched off around pager transfers and on again after.
    virtual void suspendMouse() = 0;
    virtual void resumeMouse() = 0;
};
