#pragma once

#include "platform/views/TRect.h"
#include "platform/views/ViewTypes.h"
#include "programmer/shell/data/MessageNumbers.h"
#include "programmer/shell/views/TMessageButtons.h"

#include <string_view>

// Showing the programmer's message boxes. Each call beeps (when the sound is on), runs a
// TPopupMessage modally in the desktop, destroys it and returns the command that closed it:
// cmOK for Ok, Continue, Retry and Yes; cmCancel for Abort, No and Esc, and when there is no
// desktop to show it in.
//
//     if (showQuery(Msg::quit) == cmOK) { ... }       // " Are you sure you wish to Quit? "
//     showError(archiveErrorMessage(status));         // messages 5 to 12
//     showText(aboutText(), mkInformation, TRect(0, 0, 62, 15));

// The box is as large as bounds and centred in the desktop, titled after its kind.
ushort showText(std::string_view text, int kind, const TRect& bounds);
// The same with the buttons' help contexts given (the installer's boxes).
ushort showText(std::string_view text, int kind, const TRect& bounds,
                const TMessageButtons& buttons);
// A box of 42 by 11.
ushort showText(std::string_view text, int kind);
// A box 42 wide that grows below 11 rows as far as the text needs (a message with a line of
// its own added, such as the cause of a port failure), up to 21 rows.
ushort showTallText(std::string_view text, int kind);
ushort showTallText(std::string_view text, int kind, const TMessageButtons& buttons);

// A Query box (Yes, No) as tall as showTallText makes it, that opens with No selected, so
// that Enter answers No: for a question whose Yes cannot be undone.
ushort showCautiousQuery(std::string_view text);

// A message of the table, with the kind of the function's name.
ushort showInformation(Msg message);
ushort showWarning(Msg message);
ushort showError(Msg message);
ushort showRetryWarning(Msg message);
ushort showQuery(Msg message);

// Whether a box beeps, asked afresh for each box. The programmer answers with its
// configuration's sound setting; with none given every box beeps. Null restores that.
using TMessageSound = bool (*)();
void setMessageSound(TMessageSound soundOn);
