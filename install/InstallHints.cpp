/*
 * Turns a help context into the status line's hint by plain indexing: one table starts at 1000,
 * the other at 2000, and the number less the start is the position. Unused numbers keep empty
 * entries, because removing one would shift the hints after it.
 */
#include "install/InstallHints.h"

#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/HintTable.h"

#include <array>

namespace {

// The ranges 1000 to 1013 and 2000 to 2013; the drag hints 1 to 3 are the programmer's.
constexpr std::array<std::string_view, 14> buttonHints = {
    /* 1000 */ "",
    /* 1001 */ "",
    /* 1002 */ "",
    /* 1003 */ "",
    /* 1004 */ "",
    /* 1005 */ "Close and accept the settings in this dialog box, or <Enter>",
    /* 1006 */ "Close this dialog box, without accepting the settings, or <Esc>",
    /* 1007 */ "",
    /* 1008 */ "Press Ok or <Enter> to exit this dialog box",
    /* 1009 */ "Press to Continue or Retry operation, or <Enter>",
    /* 1010 */ "Press to Abort or Cancel operation, or <Esc>",
    /* 1011 */ "Press to acknowledge and accept conditions of message, or <Enter>",
    /* 1012 */ "Press to acknowledge, but reject conditions of message, or <Esc>",
    /* 1013 */ "",
};

constexpr std::array<std::string_view, 14> fieldHints = {
    /* 2000 to 2010 */ "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    /* 2011 */ "Enter the origin drive that you are installing from",
    /* 2012 */ "Enter the destination drive that you are installing to",
    /* 2013 */ "Enter the destination pathname",
};

// The first comparison keeps the unsigned subtraction from wrapping. Context 2012 gives index 12
// of the fields; 1999 lands in the button range with index 999, beyond its 14 entries, and gets
// the empty hint.
template <std::size_t N>
std::string_view entry(const std::array<std::string_view, N>& table, unsigned first,
                       unsigned helpCtx) {
    return helpCtx >= first && helpCtx - first < N ? table[helpCtx - first] : std::string_view("");
}

} // namespace

// Contexts below 1000 go to the programmer's table only up to hcCornerDrag.
std::string_view installHintText(unsigned helpCtx) {
    if (helpCtx < 1000) {
        return helpCtx <= hcCornerDrag ? hintText(helpCtx) : std::string_view("");
    }
    if (helpCtx < 2000) {
        return entry(buttonHints, 1000, helpCtx);
    }
    return entry(fieldHints, 2000, helpCtx);
}
