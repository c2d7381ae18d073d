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
    if (TProgram::deskTop == nullptr) {
        return cmCancel;
    }
    const std::string body(text);
    const std::string title(kindTitle(kind));
    beep();
    TViewPtr<TPopupMessage> box(new TPopupMessage(
        bounds, body.c_str(), kind, title.empty() ? nullptr : title.c_str(), hcNoContext, buttons));
    return TProgram::deskTop->execView(box.get());
}

namespace {

constexpr int boxWidth = 42;
constexpr int boxHeight = 11;
constexpr int tallestBox = 21;
// The text of a box runs from column 3 to 2 short of its right edge, and leaves 5 rows to
// the frame and the buttons (TPopupMessage); one more keeps a blank row above the buttons.
constexpr int textColumns = boxWidth - 5;
constexpr int rowsBesideText = 6;

} // namespace

ushort showText(std::string_view text, int kind) {
    return showText(text, kind, TRect(0, 0, boxWidth, boxHeight));
}

ushort showTallText(std::string_view text, int kind) {
    return showTallText(text, kind, programmerMessageButtons);
}

ushort showTallText(std::string_view text, int kind, const TMessageButtons& buttons) {
    const int rows = TStaticText::rowCount(text, textColumns) + rowsBesideText;
    return showText(text, kind, TRect(0, 0, boxWidth, std::clamp(rows, boxHeight, tallestBox)),
                    buttons);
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
