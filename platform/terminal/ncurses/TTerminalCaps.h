#pragma once

#include <string>

// What the output path needs of the current terminfo entry: the strings that move the
// cursor, set attributes and switch modes, the flags about the right margin, and whether the
// attribute and repeat strings have their ECMA-48 forms (then several attributes go out in
// one SGR and a run of one glyph as the glyph and REP). Strings are empty where the entry
// lacks them; padding is removed.
struct TTerminalCaps {
    // Cursor motion.
    std::string cup, home, cr, cuf1, cub1, cuu1, cud1, cuf, cub, cuu, cud, hpa, vpa;
    // Attributes: sgr0 ends them all; setaf/setab take ANSI colour numbers, setf/setb (older
    // entries) the PC order.
    std::string sgr0, bold, rev, smul, setaf, setab, setf, setb;
    // Modes and the rest.
    std::string civis, cnorm, cvvis, smcup, rmcup, smkx, rmkx, clear, bel;
    std::string setShape, resetShape; // Ss and Se: the cursor's shape (DECSCUSR)
    std::string rep;
    std::string el; // erase to the end of the line
    // am: writing the last column wraps; xenl: the wrap waits for the next character (so the
    // last cell of the screen can be written without scrolling); msgr: the cursor may move
    // while attributes are on.
    // bce: erased cells take the background colour set.
    bool am = false, xenl = false, msgr = false, bce = false;
    int colors = -1; // the entry's max_colors
    bool ansiSgr = false;
    bool ecmaRep = false;

    // The current entry's (TTerminfo::load first). colors: the number the driver uses (1, 8,
    // 16 or more), whose colour strings must have the ECMA-48 form for ansiSgr.
    static TTerminalCaps fromTerminfo(int colors);
};
