/*
 * Builds the status line from a chain of definitions, each a range of help contexts followed by
 * its items. The framework shows the first definition whose range holds the current context, so 0
 * takes the first and 500 the second.
 */
#include "programmer/shell/app/ProgrammerStatusLine.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TStatusItem.h"
#include "programmer/shell/app/TPortHintStatusLine.h"
#include "programmer/shell/data/Commands.h"

TStatusLine* newProgrammerStatusLine(TRect screen) {
    // With 25 rows this gives a.y = 24 and b.y = 25, the last row.
    screen.a.y = screen.b.y - 1;
    // An item belongs to the definition before it in the chain, so the order matters. Items with a
    // null text draw nothing, but their keys still work.
    TStatusDef& defs =
        *new TStatusDef(0, 0) + *new TStatusItem("~F1~ Help", kb::F1, cmHelp) +
        *new TStatusItem("~F3~ Read", kb::F3, cmReadPager) +
        *new TStatusItem("~F4~ Program", kb::F4, cmProgramSingle) +
        *new TStatusItem("~F5~ Menu", kb::F5, cmMenu) +
        *new TStatusItem("~F7~ Save", kb::F7, cmSaveCodeplug) +
        *new TStatusItem("~F8~ Load", kb::F8, cmLoadCodeplug) +
        *new TStatusItem("~F9~ Setup", kb::F9, cmSetupGeneral) +
        *new TStatusItem("~F10~ Exit", kb::F10, cmExitProgrammer) +
        *new TStatusItem(nullptr, kb::PgUp, cmPrev) + *new TStatusItem(nullptr, kb::PgDn, cmNext) +
        *new TStatusDef(1, 999) + *new TStatusItem("~F1~ Help", kb::F1, cmHelp) +
        *new TStatusDef(hcHelpTopic, hcHelpTopic) +
        *new TStatusItem("~F1~ General Help", kb::F1, cmHelp) +
        *new TStatusItem("~Esc~ Close Help", kb::Esc, cmClose) +
        *new TStatusDef(hcHelpGeneral, hcHelpGeneral) +
        *new TStatusItem("~Esc~ Close Help", kb::Esc, cmClose) +
        *new TStatusDef(hcHelpGeneral + 1, 0xFFFF) + *new TStatusItem("~F1~ Help", kb::F1, cmHelp) +
        *new TStatusItem(nullptr, kb::PgUp, cmPrev) + *new TStatusItem(nullptr, kb::PgDn, cmNext) +
        *new TStatusItem(nullptr, kb::F5, cmMenu);
    return new TPortHintStatusLine(screen, defs);
}
