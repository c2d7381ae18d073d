#pragma once

#include <string>
#include <string_view>

// What LPT1 and LPT2 stand for on this machine. By default LPT1 is the CUPS default
// destination and LPT2 is not available; the environment variables VORPAGER_LPT1 and
// VORPAGER_LPT2 name another: a CUPS queue, or a path starting with '/' (a printer device
// such as /dev/usb/lp0, or a plain file), written directly. An empty variable counts as unset.
struct TPrinterDestination {
    enum Kind { none, cupsDefault, cupsQueue, path };

    Kind kind = none;
    // The queue or the path.
    std::string name;

    // Index 0 for "LPT1", 1 for "LPT2"; -1 for any other name (whole strings, exact).
    static int portIndex(std::string_view portName);
    // The destination of port 0 or 1 as the environment says; none for other indexes and
    // for a queue name CUPS could not have (blanks, control characters, '/', '\\', '#',
    // quotes, a leading '-', more than 127 characters).
    static TPrinterDestination forPort(int index);
    static bool isQueueName(std::string_view name);
};
