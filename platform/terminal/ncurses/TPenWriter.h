#pragma once

#include "platform/terminal/TCellStyle.h"
#include "platform/terminal/ncurses/TTerminalCaps.h"

#include <string>

// The bytes that change the terminal's current attributes (its pen) from one style to
// another. With the ECMA-48 forms everything that changes goes out in one SGR; an attribute
// that must go off resets them all first, within the same SGR. Other entries get their own
// strings one by one, after sgr0 where something must go off.
class TPenWriter {
public:
    explicit TPenWriter(const TTerminalCaps& caps) : caps_(caps) {}

    // Appends to out what changes the pen from `from` (any state when !known) to `to`.
    void change(std::string& out, bool known, const TCellStyle& from, const TCellStyle& to) const;

private:
    void changeAnsi(std::string& out, bool known, const TCellStyle& from,
                    const TCellStyle& to) const;
    void changeTerminfo(std::string& out, bool known, const TCellStyle& from,
                        const TCellStyle& to) const;

    const TTerminalCaps& caps_;
};
