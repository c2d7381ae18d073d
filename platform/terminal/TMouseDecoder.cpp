/*
 * Reduces both mouse report forms to a button code, a 1-based cell and a release flag, then sorts
 * them in one place. decode unpacks the sequence, and report tests for wheel, motion, release and
 * press in that order. The buttons in held_ carry over from one report to the next, so reports
 * must be decoded in the order they came. A rejected report changes neither held_ nor the caller's
 * event.
 */
#include "platform/terminal/TMouseDecoder.h"

#include "platform/terminal/KeyCodes.h"

namespace {

// Report button numbers 0 left, 1 middle, 2 right; event bits 0 left, 1 right, 2 middle.
constexpr uint8_t buttonBits[3] = {0x01, 0x04, 0x02};

constexpr int codeShift = 4, codeMeta = 8, codeCtrl = 16, codeMotion = 32, codeWheel = 64;
constexpr int codeExtraButtons = 128;
constexpr int x10Offset = 32;

} // namespace

bool TMouseDecoder::decode(const TControlSequence& seq, InputEvent& event) {
    if (seq.type == TControlSequence::Type::X10Mouse) {
        // X10 adds 32 to each value: bytes 32, 33, 33 give code 0 at 1, 1, a left press in cell 0,
        // 0.
        const int code = seq.mouse[0] - x10Offset;
        // Button 3 is X10's "released", without saying which.
        return report(code, seq.mouse[1] - x10Offset, seq.mouse[2] - x10Offset,
                      (code & 0x03) == 3 && !(code & (codeMotion | codeWheel)), event);
    }
    if (seq.type != TControlSequence::Type::Csi || seq.prefix != '<' || seq.count != 3 ||
        (seq.final != 'M' && seq.final != 'm') || seq.intermediate != 0) {
        return false;
    }
    const int code = seq.param(0, -1), x = seq.param(1, -1), y = seq.param(2, -1);
    if (code < 0) {
        return false;
    }
    return report(code, x, y, seq.final == 'm', event);
}

bool TMouseDecoder::report(int code, int x, int y, bool release, InputEvent& event) {
    if (x < 1 || y < 1 || (code & codeExtraButtons)) {
        return false;
    }
    InputEvent ev;
    ev.x = x - 1;
    ev.y = y - 1;
    if (code & codeShift) {
        ev.shiftState |= kb::Shift;
    }
    if (code & codeMeta) {
        ev.shiftState |= kb::AltShift;
    }
    if (code & codeCtrl) {
        ev.shiftState |= kb::CtrlShift;
    }
    const int button = code & 0x03;
    if (code & codeWheel) {
        if (release || button > 1) {
            return false;
        }
        ev.kind = button == 0 ? InputEvent::Kind::MouseWheelUp : InputEvent::Kind::MouseWheelDown;
    } else if (code & codeMotion) {
        // Motion names the one button held, or 3 for none.
        if (button == 3) {
            held_ = 0;
        } else {
            // Only one button is named, so the others stay set: with left held (0x01), code 34
            // adds right and gives 0x03.
            held_ |= buttonBits[button];
        }
        ev.kind = InputEvent::Kind::MouseMove;
    } else if (release) {
        if (button == 3) {
            held_ = 0;
        } else {
            held_ &= static_cast<uint8_t>(~buttonBits[button]);
        }
        ev.kind = InputEvent::Kind::MouseUp;
    } else {
        if (button == 3) {
            return false;
        }
        held_ |= buttonBits[button];
        ev.kind = InputEvent::Kind::MouseDown;
    }
    // Taken after the update, so a press includes its own button and a release no longer does.
    ev.buttons = held_;
    event = ev;
    return true;
}
