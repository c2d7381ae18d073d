#pragma once

#include <termios.h>

namespace pc {

// What it takes to give an open serial line back when the program must end at once, from a
// signal handler (TStopSignals): its descriptor, the terminal settings and modem lines found
// at the open, and the lock file taken for it. TSerialDevice arms a slot at a successful
// open and disarms it when it closes the line itself, with signals held meanwhile.
//
// restoreNow does what TSerialDevice::close does, with calls that are safe in a handler:
// TIOCNXCL, the modem lines, tcsetattr, close (which also drops the flock), and the lock
// file unlinked when it still holds this process's PID.
class TLineRescue {
public:
    static constexpr int slots = 4;

    // The slot armed for the line, or -1 when every slot is taken (that line then gets no
    // rescue). modemLines may be null (a line without them); lockFile may be empty.
    static int arm(int fd, const termios& saved, const int* modemLines, const char* lockFile);
    static void disarm(int slot);
    // Gives back every armed line and disarms it; safe inside a signal handler.
    static void restoreNow();
    // How many lines are armed (tests).
    static int armed();
};

} // namespace pc
