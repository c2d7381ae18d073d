#pragma once

#include "platform/terminal/InputDriver.h"
#include "platform/terminal/TControlSequence.h"

#include <cstdint>

// Turns mouse reports (SGR: ESC [ < b ; x ; y M or m; X10: ESC [ M and three bytes) into
// mouse events with 0-based cells, and keeps track of the buttons held, which reports of
// releases and motion do not always say.
class TMouseDecoder {
public:
    // False when seq is no mouse report, or one this program has no use for (horizontal
    // wheel, extra buttons, cells outside the coordinate range).
    bool decode(const TControlSequence& seq, InputEvent& event);
    uint8_t buttonsHeld() const { return held_; }

private:
    bool report(int code, int x, int y, bool release, InputEvent& event);
    uint8_t held_ = 0;
};
