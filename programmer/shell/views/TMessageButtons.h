#pragma once

#include "platform/views/ViewTypes.h"
#include "programmer/shell/data/Commands.h"

// The help contexts a message box gives its buttons, by what each button does, so that the
// status line explains it. The programmer's boxes use programmerMessageButtons; the
// installer builds the same boxes with numbers of its own.
struct TMessageButtons {
    ushort ok;      // Ok (kinds 1 and 3)
    ushort proceed; // Continue (kind 2) and Retry (kind 4)
    ushort abort;   // Abort (kinds 2 and 4)
    ushort yes;     // Yes (kind 5)
    ushort no;      // No (kind 5)
};

inline constexpr TMessageButtons programmerMessageButtons{
    hcMessageOk, hcMessageContinue, hcMessageAbort, hcMessageYes, hcMessageNo};
