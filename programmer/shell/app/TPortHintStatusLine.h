#pragma once

#include "programmer/shell/views/THintStatusLine.h"

#include <string>

// The programmer's hint status line. The hint of a hard-contact port item of Setup General
// (COM1 to COM4) ends with the device that port stands for on this machine, in parentheses:
// "Activate RS232 communications port 2 for pager interface (/dev/ttyUSB0)", so that a user
// sees which adapter is meant; where the line is too short for that, a device in /dev is
// named without its folder ("(ttyUSB0)"). Every other hint is the table's.
class TPortHintStatusLine : public THintStatusLine {
public:
    using THintStatusLine::THintStatusLine;

    const char* hint(ushort aHelpCtx) override;

private:
    std::string portHint_;
};
