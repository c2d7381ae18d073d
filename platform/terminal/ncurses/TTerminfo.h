#pragma once

#include <string>

// The capabilities of the current terminfo entry (set up by load, or by setupterm elsewhere),
// kept apart because term.h defines macros named like everyday words (bell, lines, columns).
class TTerminfo {
public:
    // Makes the entry for term the current one (fd: the terminal it is for). False, with no
    // entry left behind, when the terminfo database has none.
    static bool load(const std::string& term, int fd);
    // Forgets the current entry.
    static void unload();
    // The capability's string, padding ("$<5>") removed; empty when the entry lacks it.
    static std::string get(const char* name);
    static bool flag(const char* name);
    // The numeric capability; -1 when the entry lacks it.
    static int number(const char* name);
    // A parameterised capability filled in (cup with row and column, Ss with a style).
    static std::string format(const std::string& capability, int p1, int p2 = 0);
};
