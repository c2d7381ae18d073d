#pragma once

#include <ostream>

// Rows written straight into the held numbers past every check of the program, after a claim
// of inventory 0000000100 and Code A 1000007 by S1: what the store itself lets in. The same
// cases run on the SQLite file and the PostgreSQL database.
enum class TInsertAnswer {
    accepted,
    numberHeld, // the unique key (kind, value)
    malformed,  // a CHECK of the forms
};

struct InsertCase {
    const char* name;
    const char* values; // kind, value, field, serial, state
    TInsertAnswer answer;
};

inline void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.name;
}

inline const InsertCase insertCases[] = {
    {"AFreeNumberGoesIn", "'address', '001000099', 'codeA', 'S9', 'programmed'",
     TInsertAnswer::accepted},
    {"AHeldCodeAAgain", "'address', '001000007', 'codeA', 'S9', 'programmed'",
     TInsertAnswer::numberHeld},
    {"AHeldCodeAAsCodeB", "'address', '001000007', 'codeB', 'S9', 'programmed'",
     TInsertAnswer::numberHeld},
    {"AHeldInventoryNumber", "'inventory', '0000000100', 'inventory', 'S9', 'claimed'",
     TInsertAnswer::numberHeld},
    {"AnAddressNotZeroPadded", "'address', '1000007', 'codeA', 'S9', 'programmed'",
     TInsertAnswer::malformed},
    {"AnAddressWithALetter", "'address', '00100000x', 'codeA', 'S9', 'programmed'",
     TInsertAnswer::malformed},
    {"AnInventoryNumberWithBlanks", "'inventory', ' 0000000100', 'inventory', 'S9', 'claimed'",
     TInsertAnswer::malformed},
    {"AnInventoryNumberAsCodeA", "'inventory', '0000000555', 'codeA', 'S9', 'claimed'",
     TInsertAnswer::malformed},
    {"AnUnknownState", "'address', '001000099', 'codeA', 'S9', 'lost'", TInsertAnswer::malformed},
    {"NoSerialNumber", "'address', '001000099', 'codeA', '', 'claimed'", TInsertAnswer::malformed},
};
