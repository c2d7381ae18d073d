#pragma once

#include <string>

// String capabilities of the current terminfo entry (set up by newterm or setupterm), kept
// apart because term.h defines macros named like everyday words (bell, lines, columns).
class TTerminfo {
public:
    // Whether the terminfo database has an entry for term (fd: the terminal it is for).
    // Leaves no current entry behind.
    static bool exists(const std::string& term, int fd);
    // The capability's string; empty when the entry lacks it.
    static std::string get(const char* name);
    // A parameterised capability filled in (cup with row and column, Ss with a style).
    static std::string format(const std::string& capability, int p1, int p2 = 0);
};
