#include "programmer/shell/views/MessageBox.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "platform/views/TStaticText.h"
#include "platform/views/TViewPtr.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/TPopupMessage.h"

#include <algorithm>
#include <string>

namespace {

TMessageSound messageSound = nullptr;

constexpr int boxWidth = 42;
constexpr int boxHeight = 11;
constexpr int tallestBox = 21;
// The text of a box runs from column 3 to 2 short of its right edge, and leaves 5 rows to
// the frame and the buttons (TPopupMessage); one more keeps a blank row above the buttons.
constexpr int textColumns = boxWidth - 5;
constexpr int rowsBesideText = 6;

void beep() {
    if ((messageSound == nullptr || messageSound()) && TProgram::application != nullptr) {
        TProgram::application->bell();
    }
}

// The box of showText; `selected` is the command of the button that has the focus when it
// opens, 0 for the kind's default.
ushort runBox(std::string_view text, int kind, const TRect& bounds, const TMessageButtons& buttons,
              ushort selected) {
    if (TProgram::deskTop == nullptr) {
        return cmCancel;
    }
    const std::string body(text);
    const std::string title(kindTitle(kind));
    beep();
    TViewPtr<TPopupMessage> box(new TPopupMessage(
        bounds, body.c_str(), kind, title.empty() ? nullptr : title.c_str(), hcNoContext, buttons));
    if (selected != 0) {
        box->selectButton(selected);
    }
    return TProgram::deskTop->execView(box.get());
}

TRect tallBox(std::string_view text) {
    const int rows = TStaticText::rowCount(text, textColumns) + rowsBesideText;
    return {0, 0, boxWidth, std::clamp(rows, boxHeight, tallestBox)};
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
    return runBox(text, kind, bounds, buttons, 0);
}

ushort showText(std::string_view text, int kind) {
    return showText(text, kind, TRect(0, 0, boxWidth, boxHeight));
}

ushort showTallText(std::string_view text, int kind) {
    return showTallText(text, kind, programmerMessageButtons);
}

ushort showTallText(std::string_view text, int kind, const TMessageButtons& buttons) {
    return showText(text, kind, tallBox(text), buttons);
}

ushort showCautiousQuery(std::string_view text) {
    return runBox(text, mkQuery, tallBox(text), programmerMessageButtons, cmCancel);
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
