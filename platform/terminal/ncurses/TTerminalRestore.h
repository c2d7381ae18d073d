#pragma once

#include <termios.h>

#include <string>

// Gives the terminal back to the shell when the program ends in a way the driver's destructor
// does not see: a fatal signal, or exit() without unwinding; and for the time of a stop
// (SIGTSTP). The signal path does only what
// is safe in a handler: it writes bytes prepared in advance (mouse off, normal screen,
// cursor on) and puts back the saved terminal settings, then lets the signal take its course.
class TTerminalRestore {
public:
    // fd is the terminal, saved its settings before the program changed them, undoBytes what
    // switches off the modes the program turned on. onExit runs at exit() while armed (the
    // driver closes itself properly there).
    static void arm(int fd, const termios& saved, const std::string& undoBytes, void (*onExit)());
    // The undo bytes changed (a new size moves the last line, for one).
    static void setUndoBytes(const std::string& undoBytes);
    static void disarm();
    static bool armed();
    // What the signal handlers do: safe inside a signal handler.
    static void restoreNow();
};
