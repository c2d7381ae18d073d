#pragma once

#include "platform/clock/TClock.h"
#include "platform/terminal/InputDriver.h"
#include "platform/terminal/ScreenDriver.h"

// What an application runs on: a screen, an input source and a clock. The real program passes
// the ncurses terminal and the system clock, tests the headless terminal and a manual clock.
struct TPlatformContext {
    ScreenDriver& screen;
    InputDriver& input;
    TClock& clock;
};
