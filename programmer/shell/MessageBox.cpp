/*
 * Runs a modal message box on the desktop and returns the command that closed it. The helpers that
 * take a message number look up its text but set the box kind themselves, whatever kind the table
 * gives.
 */
#include "programmer/shell/MessageBox.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "platform/views/TViewPtr.h"
#include "programmer/shell/MessageTable.h"
#include "programmer/shell/TPopupMessage.h"

#include <string>

namespace {

TMessageSound messageSound = nullptr;

// With no sound function installed the bell rings; an installed one can silence it by returning
// false.
void beep() {
    if ((messageSound == nullptr || messageSound()) && TProgram::application != nullptr) {
        TProgram::application->bell();
    }
}

} // namespace

void setMessageSound(TMessageSound soundOn) {
    messageSound = soundOn;
}

ushort showText(std::string_view text, int kind, const TRect& bounds) {
    return showText(text, kind, bounds, programmerMessageButtons);
}

ushort showText(std::string_view text, int kind, const TRect& bounds,
                const TMessageButtons& buttons) {
    // Without a desktop nothing can be asked, so callers get the answer of a cancelled box.
    if (TProgram::deskTop == nullptr) {
        return cmCancel;
    }
    // A string_view need not end in a zero, so c_str() needs these copies. Declared before the
    // box, they outlive it.
    const std::string body(text);
    const std::string title(kindTitle(kind));
    beep();
    TViewPtr<TPopupMessage> box(new TPopupMessage(
        bounds, body.c_str(), kind, title.empty() ? nullptr : title.c_str(), hcNoContext, buttons));
    return TProgram::deskTop->execView(box.get());
}

ushort showText(std::string_view text, int kind) {
    return showText(text, kind, TRect(0, 0, 42, 11));
}

ushort showInformation(Msg message) {
    return showText(messageText(message), mkInformation);
}

ushort showWarning(Msg message) {
    return showText(messageText(message), mkWarning);
}

ushort showError(Msg message) {
    return showText(messageText(message), mkError);
}

ushort showRetryWarning(Msg message) {
    return showText(messageText(message), mkRetryWarning);
}

ushort showQuery(Msg message) {
    return showText(messageText(message), mkQuery);
}
