#pragma once

#include "install/InstallCodes.h"
#include "platform/views/TRect.h"
#include "programmer/shell/views/TMessageButtons.h"

#include <string>
#include <string_view>

// The installer's texts and how it shows them: the programmer's message box (TPopupMessage,
// the kind choosing the frame title and the buttons), with the installer's own help contexts
// on the buttons, each box preceded by the terminal's bell.
//
//     if (showInstallMessage(icDirectoryExists, mkQuery) == cmOK) { ... }   // Yes
//     showInstallText(installAbortText, mkInformation);

inline constexpr TMessageButtons installMessageButtons{hcInstallMessageOk, hcInstallProceed,
                                                       hcInstallAbort, hcInstallYes, hcInstallNo};

// Messages 0 to 14: byte 3, the title, three line feeds, byte 3, the message line; the empty
// text for 0 and any other number.
std::string_view installMessageText(int number);
// The message with a centred line of its own below it that says why ("Permission denied
// (owner root, mode 0755)"), for a technician; the message alone when there is no cause.
std::string installMessageWithCause(int number, std::string_view cause);

// Shown as kind Information when the user aborts after a failed check.
inline constexpr std::string_view installAbortText =
    "\x03 Aborting VORELLA Programmer Installation! ";

// The opening box's text, for the 62 by 15 box: the maker, the program and its version,
// centred, with two blank lines after the first and one after the second.
std::string_view installAboutText();

// A box of `bounds` (42 by 11 unless given) centred in the desktop; returns cmOK (Ok,
// Continue, Retry, Yes) or cmCancel (Abort, No, Esc).
unsigned short showInstallText(std::string_view text, int kind,
                               const TRect& bounds = TRect(0, 0, 42, 11));
unsigned short showInstallMessage(int number, int kind);
// A box 42 wide that grows below 11 rows as far as the text needs (a message with its cause).
unsigned short showInstallTallText(std::string_view text, int kind);
