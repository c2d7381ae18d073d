#pragma once

#include "programmer/shell/views/THintStatusLine.h"

#include <string>

// The programmer's hint status line. The hint of a hard-contact port item of Setup General
// (COM1 to COM4) ends with the device that port stands for on this machine, in parentheses:
// "Activate RS232 communications port 2 for pager interface (/dev/ttyUSB0)", so that a user
// sees which adapter is meant. A device with a stable name in /dev/serial (by-id, by-path) is
// named by it where the row has room, since /dev/ttyUSB0 may be another adapter after a
// replug: "(/dev/serial/by-id/usb-FTDI_...)", "(by-id/usb-FTDI_...)". Where the row is too
// short, a name in /dev goes without its folder ("(ttyUSB0)"), and any other keeps its end.
// Every other hint is the table's.
class TPortHintStatusLine : public THintStatusLine {
public:
    using THintStatusLine::THintStatusLine;

    const char* hint(ushort aHelpCtx) override;

private:
    std::string portHint_;
};
