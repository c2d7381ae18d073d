#pragma once

#include "platform/terminal/TInputDecoder.h"

#include <string>

// Where and how TNcursesTerminal opens the terminal. The defaults are those of a real run.
struct TNcursesOptions {
    // The terminal device: the controlling terminal, so that redirecting standard output
    // does not break the screen.
    std::string ttyPath = "/dev/tty";
    // The terminfo entry; empty for $TERM.
    std::string term;
    int escapeTimeoutMs = TInputDecoder::defaultEscapeTimeoutMs;
    bool mouse = true;
};
