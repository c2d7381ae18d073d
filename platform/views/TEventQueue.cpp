/*
 * Keeps the last known buttons, cell and shift state of the mouse, so that events can be made
 * while no input arrives. translate takes one raw input, updates that state and, on a press or a
 * drag, sets when the next auto event is due; autoEvent and msUntilAuto work from what it left.
 * All three need `now` in milliseconds from the same clock, since times are compared between
 * calls.
 */
#include "platform/views/TEventQueue.h"

void TEventQueue::fillMouse(TEvent& out, ushort what) const {
    out.what = what;
    out.mouse.where = where_;
    out.mouse.buttons = buttons_;
    out.mouse.controlKeyState = shiftState_;
    out.mouse.eventFlags = 0;
}

bool TEventQueue::translate(const InputEvent& in, std::uint64_t now, TEvent& out) {
    out = TEvent();
    switch (in.kind) {
    case InputEvent::Kind::Key:
        out.what = evKeyDown;
        out.keyDown.keyCode = in.keyCode;
        out.keyDown.controlKeyState = in.shiftState;
        return true;

    case InputEvent::Kind::MouseDown: {
        auto pressed = static_cast<uchar>(in.buttons & 0x07);
        if (pressed == 0) {
            pressed = mbLeftButton;
        }
        TPoint where{in.x, in.y};
        // Worked out before the down fields are overwritten below. A press after a double click
        // starts anew: presses at 0, 200, 400 and 600 ms give single, double, single, double.
        bool isDouble = haveDown_ && !lastWasDouble_ && pressed == downButtons_ &&
                        where == downWhere_ &&
                        now - downTime_ <= static_cast<std::uint64_t>(doubleDelayMs);
        buttons_ = pressed;
        where_ = where;
        shiftState_ = in.shiftState;
        fillMouse(out, evMouseDown);
        if (isDouble) {
            out.mouse.eventFlags |= meDoubleClick;
        }
        haveDown_ = true;
        lastWasDouble_ = isDouble;
        downButtons_ = pressed;
        downWhere_ = where;
        downTime_ = now;
        autoDue_ = now + static_cast<std::uint64_t>(repeatDelayMs);
        return true;
    }

    case InputEvent::Kind::MouseUp:
        // Buttons still held after this release keep the auto events coming.
        buttons_ = static_cast<uchar>(in.buttons & 0x07);
        where_ = TPoint{in.x, in.y};
        shiftState_ = in.shiftState;
        fillMouse(out, evMouseUp);
        // Views that track the mouse until the release look at the event that ended the
        // loop: the release of a double click says so too.
        if (lastWasDouble_) {
            out.mouse.eventFlags |= meDoubleClick;
        }
        return true;

    case InputEvent::Kind::MouseMove: {
        TPoint where{in.x, in.y};
        bool moved = where != where_;
        buttons_ = static_cast<uchar>(in.buttons & 0x07);
        where_ = where;
        shiftState_ = in.shiftState;
        // A move within the same cell gives no event, but its buttons and shift state are already
        // kept.
        if (!moved) {
            return false;
        }
        fillMouse(out, evMouseMove);
        out.mouse.eventFlags = meMouseMoved;
        if (buttons_ != 0) {
            // A drag shortens the first wait: after a press at 1000 the event is due at 1440, but
            // a move at 1100 makes it 1155.
            autoDue_ = now + static_cast<std::uint64_t>(autoDelayMs);
        }
        return true;
    }

    case InputEvent::Kind::None:
    case InputEvent::Kind::MouseWheelUp:
    case InputEvent::Kind::MouseWheelDown:
    case InputEvent::Kind::Resize:
        break;
    }
    return false;
}

bool TEventQueue::autoEvent(std::uint64_t now, TEvent& out) {
    if (buttons_ == 0 || now < autoDue_) {
        return false;
    }
    out = TEvent();
    fillMouse(out, evMouseAuto);
    // Counted from now, not from the time that was due, so a late call makes one event and not a
    // burst.
    autoDue_ = now + static_cast<std::uint64_t>(autoDelayMs);
    return true;
}

int TEventQueue::msUntilAuto(std::uint64_t now) const {
    if (buttons_ == 0) {
        return -1;
    }
    // Compared first, because the unsigned difference would wrap once the due time has passed.
    return now >= autoDue_ ? 0 : static_cast<int>(autoDue_ - now);
}
