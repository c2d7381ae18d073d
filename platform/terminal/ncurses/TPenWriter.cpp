/*
 * Appends the escape bytes that take the terminal's pen from one cell style to another. A known
 * pen that already matches costs nothing; otherwise caps_.ansiSgr picks between gathering numbers
 * into a single SGR and appending the entry's own strings. Both ways share one scheme: where
 * something must go off they reset and go on from a default style, then add what the target has
 * beyond it.
 */
#include "platform/terminal/ncurses/TPenWriter.h"

#include "platform/terminal/TAttributeMap.h"
#include "platform/terminal/ncurses/TTerminfo.h"

namespace {

void addParam(std::string& params, int value) {
    if (!params.empty()) {
        params += ';';
    }
    params += std::to_string(value);
}

// The range picks the SGR form. With bases 30 and 90, colour 3 gives 33, 12 gives 94 and 200 gives
// 38;5;200; a negative colour gives the default code, 39.
void addColour(std::string& params, int colour, int base, int brightBase, int defaultCode) {
    if (colour < 0) {
        addParam(params, defaultCode);
    } else if (colour < 8) {
        addParam(params, base + colour);
    } else if (colour < 16) {
        addParam(params, brightBase + colour - 8);
    } else {
        addParam(params, base + 8);
        params += ";5;" + std::to_string(colour);
    }
}

// Something is on in `from` that `to` has off: only a reset takes it away everywhere.
bool mustReset(const TCellStyle& from, const TCellStyle& to) {
    return (from.bold && !to.bold) || (from.underline && !to.underline) ||
           (from.reverse && !to.reverse);
}

} // namespace

void TPenWriter::change(std::string& out, bool known, const TCellStyle& from,
                        const TCellStyle& to) const {
    if (known && from == to) {
        return;
    }
    if (caps_.ansiSgr) {
        changeAnsi(out, known, from, to);
    } else {
        changeTerminfo(out, known, from, to);
    }
}

void TPenWriter::changeAnsi(std::string& out, bool known, const TCellStyle& from,
                            const TCellStyle& to) const {
    std::string params;
    TCellStyle base = from;
    if (!known || mustReset(from, to)) {
        params = "0";
        // Nothing of from survives the reset, so the tests below must add again what to keeps:
        // bold and reverse going to bold alone gives 0;1.
        base = TCellStyle{};
    }
    if (to.bold && !base.bold) {
        addParam(params, 1);
    }
    if (to.underline && !base.underline) {
        addParam(params, 4);
    }
    if (to.reverse && !base.reverse) {
        addParam(params, 7);
    }
    if (to.fg != base.fg) {
        addColour(params, to.fg, 30, 90, 39);
    }
    if (to.bg != base.bg) {
        addColour(params, to.bg, 40, 100, 49);
    }
    if (params == "0") {
        params.clear(); // CSI m alone resets
    } else if (params.empty()) {
        // An empty list must not go out, since CSI m would reset the pen.
        return;
    }
    out += "\x1b[";
    out += params;
    out += 'm';
}

void TPenWriter::changeTerminfo(std::string& out, bool known, const TCellStyle& from,
                                const TCellStyle& to) const {
    // No string used here selects the terminal's own colour, so going back to it takes a reset
    // too, after which the wanted attributes and the other colour are sent again.
    TCellStyle base = from;
    // sgr0 takes the colours back to the terminal's own as well.
    if (!known || mustReset(from, to) || (from.fg >= 0 && to.fg < 0) ||
        (from.bg >= 0 && to.bg < 0)) {
        out += caps_.sgr0;
        base = TCellStyle{};
    }
    if (to.bold && !base.bold) {
        out += caps_.bold;
    }
    if (to.underline && !base.underline) {
        out += caps_.smul;
    }
    if (to.reverse && !base.reverse) {
        out += caps_.rev;
    }
    // setf and setb count the colours in the PC order.
    if (to.fg >= 0 && to.fg != base.fg) {
        out += !caps_.setaf.empty() ? TTerminfo::format(caps_.setaf, to.fg)
                                    : TTerminfo::format(caps_.setf, TAttributeMap::toAnsi(to.fg));
    }
    if (to.bg >= 0 && to.bg != base.bg) {
        out += !caps_.setab.empty() ? TTerminfo::format(caps_.setab, to.bg)
                                    : TTerminfo::format(caps_.setb, TAttributeMap::toAnsi(to.bg));
    }
}
