#pragma once

#include "platform/views/ViewTypes.h"

#include <array>
#include <string_view>

// Asking for a password: the programmer's at start-up and for the lock (help context
// hcProgrammerPassword), the pager's download password during a transfer
// (hcDownloadPassword). Up to 10 letters, digits and blanks, letters upper-cased as typed,
// each shown as '*'.
//
//     TPasswordEntry typed;
//     if (askPassword(typed, hcProgrammerPassword) == cmOK) { ... passwordText(typed) ... }
//     wipePassword(typed);

// Up to 10 characters and a terminating zero.
using TPasswordEntry = std::array<char, 11>;

// Empties the entry, shows the prompt at (31, 8) of the desktop, and on Enter copies the
// typed text into it. Returns cmOK (Enter) or cmCancel (Esc, or no prompt could be shown;
// under low memory message 0 is shown instead of the prompt). The entry stays empty unless
// the answer is cmOK.
ushort askPassword(TPasswordEntry& result, ushort helpCtx);

// The text of an entry, up to its first zero and never past 10 characters.
std::string_view passwordText(const TPasswordEntry& entry);
// Overwrites the entry, so that no clear text lingers in memory.
void wipePassword(TPasswordEntry& entry);
