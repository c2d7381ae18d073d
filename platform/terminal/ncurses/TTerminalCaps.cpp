/*
 * Fills a TTerminalCaps from the current terminfo entry, then judges from the strings whether the
 * ECMA-48 forms may stand in for them. The strings, flags and colour count are copied first,
 * because the checks read those copies; parameterised strings are checked by filling them in and
 * comparing the result. An entry must be current before this runs.
 */
#include "platform/terminal/ncurses/TTerminalCaps.h"

#include "platform/terminal/ncurses/TTerminfo.h"

#include <algorithm>

namespace {

std::string sgr(const std::string& params) {
    return "\x1b[" + params + "m";
}

// Whether every string the attribute output would use is the plain ECMA-48 SGR for it.
bool hasAnsiSgr(const TTerminalCaps& c, int colors) {
    // A missing attribute string does not count against the entry; one that differs from the plain
    // form does.
    if (!c.bold.empty() && c.bold != sgr("1")) {
        return false;
    }
    if (!c.smul.empty() && c.smul != sgr("4")) {
        return false;
    }
    if (!c.rev.empty() && c.rev != sgr("7")) {
        return false;
    }
    // Below 8 colours the colour strings are not compared, so an entry without setaf and setab can
    // still pass.
    if (colors < 8) {
        return true;
    }
    if (c.setaf.empty() || c.setab.empty()) {
        return false;
    }
    // At most colours 0 to 15 are tried: 1 must give 31 and 41, 9 must give 91 and 101. An entry
    // that writes colour 9 as 38;5;9 fails here and keeps its own strings.
    for (int n = 0; n < std::min(colors, 16); ++n) {
        const std::string fg = n < 8 ? std::to_string(30 + n) : std::to_string(90 + n - 8);
        const std::string bg = n < 8 ? std::to_string(40 + n) : std::to_string(100 + n - 8);
        if (TTerminfo::format(c.setaf, n) != sgr(fg) || TTerminfo::format(c.setab, n) != sgr(bg)) {
            return false;
        }
    }
    return true;
}

} // namespace

TTerminalCaps TTerminalCaps::fromTerminfo(int colors) {
    TTerminalCaps c;
    c.cup = TTerminfo::get("cup");
    c.home = TTerminfo::get("home");
    c.cr = TTerminfo::get("cr");
    c.cuf1 = TTerminfo::get("cuf1");
    c.cub1 = TTerminfo::get("cub1");
    c.cuu1 = TTerminfo::get("cuu1");
    c.cud1 = TTerminfo::get("cud1");
    c.cuf = TTerminfo::get("cuf");
    c.cub = TTerminfo::get("cub");
    c.cuu = TTerminfo::get("cuu");
    c.cud = TTerminfo::get("cud");
    c.hpa = TTerminfo::get("hpa");
    c.vpa = TTerminfo::get("vpa");
    c.sgr0 = TTerminfo::get("sgr0");
    c.bold = TTerminfo::get("bold");
    c.rev = TTerminfo::get("rev");
    c.smul = TTerminfo::get("smul");
    c.setaf = TTerminfo::get("setaf");
    c.setab = TTerminfo::get("setab");
    c.setf = TTerminfo::get("setf");
    c.setb = TTerminfo::get("setb");
    c.civis = TTerminfo::get("civis");
    c.cnorm = TTerminfo::get("cnorm");
    c.cvvis = TTerminfo::get("cvvis");
    c.smcup = TTerminfo::get("smcup");
    c.rmcup = TTerminfo::get("rmcup");
    c.smkx = TTerminfo::get("smkx");
    c.rmkx = TTerminfo::get("rmkx");
    c.clear = TTerminfo::get("clear");
    c.bel = TTerminfo::get("bel");
    c.setShape = TTerminfo::get("Ss");
    c.resetShape = TTerminfo::get("Se");
    c.rep = TTerminfo::get("rep");
    c.el = TTerminfo::get("el");
    c.am = TTerminfo::flag("am");
    c.xenl = TTerminfo::flag("xenl");
    c.msgr = TTerminfo::flag("msgr");
    c.bce = TTerminfo::flag("bce");
    c.colors = TTerminfo::number("colors");
    // The strings above must be in place by now. The count passed on is the caller's, which may
    // differ from c.colors.
    c.ansiSgr = hasAnsiSgr(c, colors);
    // REP repeats the character before it, whatever its length in bytes; the terminfo form
    // can only name a one-byte character, so it is used only when it is that sequence.
    c.ecmaRep = !c.rep.empty() && TTerminfo::format(c.rep, 'x', 5) == "x\x1b[4b";
    return c;
}
