#pragma once

#include <string>

// Where and how TNcursesTerminal opens the terminal. The defaults are those of a real run.
struct TNcursesOptions {
    // The terminal device: the controlling terminal, so that redirecting standard output
    // does not break the screen.
    std::string ttyPath = "/dev/tty";
    // The terminfo entry; empty for $TERM.
    std::string term;
    // How long a lone ESC waits for a key's next byte, in milliseconds; -1 for what the
    // ESCDELAY environment variable says, as in every ncurses program (escapeTimeoutFrom).
    int escapeTimeoutMs = -1;
    bool mouse = true;

    // The wait an ESCDELAY value gives: a whole number of milliseconds from 0 to 10000;
    // TInputDecoder::defaultEscapeTimeoutMs when value is null or no such number.
    static int escapeTimeoutFrom(const char* value);
    // How long the input decoder waits before it takes an ESC alone, for a wait of
    // escapeTimeoutMs: a millisecond less from 2 ms up, so that the screen shows what Esc
    // does by the time the wait is over (making the frame and passing it through the
    // terminal take that millisecond), not a millisecond after it.
    static int escapeDecisionMs(int escapeTimeoutMs);
};
