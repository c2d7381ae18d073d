#pragma once

#include "platform/terminal/InputDriver.h"
#include "platform/views/TEvent.h"

#include <cstdint>

// Turns the driver's raw presses, releases and moves into the framework's events: it marks
// double clicks (the press and its release) and makes evMouseAuto events while a button is
// held.
class TEventQueue {
public:
    // A second press of the same button at the same cell within this time is a double click.
    static inline int doubleDelayMs = 440;
    // While a button is held: the first auto event after repeatDelayMs, then one every
    // autoDelayMs.
    static inline int repeatDelayMs = 440;
    static inline int autoDelayMs = 55;

    // False for input the views never see (resizes, wheel turns).
    bool translate(const InputEvent& in, std::uint64_t now, TEvent& out);
    // An evMouseAuto when a button is held and one is due.
    bool autoEvent(std::uint64_t now, TEvent& out);
    // Milliseconds until the next auto event, or -1 when no button is held.
    int msUntilAuto(std::uint64_t now) const;
    uchar buttons() const { return buttons_; }

private:
    void fillMouse(TEvent& out, ushort what) const;

    uchar buttons_ = 0;
    TPoint where_{0, 0};
    ushort shiftState_ = 0;

    bool haveDown_ = false;
    uchar downButtons_ = 0;
    TPoint downWhere_{0, 0};
    std::uint64_t downTime_ = 0;
    bool lastWasDouble_ = false;

    std::uint64_t autoDue_ = 0;
};
