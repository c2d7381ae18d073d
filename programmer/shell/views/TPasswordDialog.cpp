#include "programmer/shell/views/TPasswordDialog.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "programmer/controls/TFieldInputLine.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int height = 5;

} // namespace

int TPasswordDialog::widthFor(int fieldLength, int titleLength) {
    return std::max(fieldLength, titleLength + 8) + 4;
}

TPasswordDialog::TPasswordDialog(TPoint origin, int fieldLength, ushort aHelpCtx,
                                 const char* aTitle, short maskMode)
    : TDialog(
          TRect(origin.x, origin.y,
                origin.x + widthFor(fieldLength,
                                    aTitle != nullptr ? static_cast<int>(std::strlen(aTitle)) : 0),
                origin.y + height),
          aTitle) {
    flags = 0;
    inputLine_ =
        new TFieldInputLine(TRect(1, 1, fieldLength + 3, 2), fieldLength, aHelpCtx, maskMode);
    inputLine_->options |= ofCentered;
    insert(inputLine_);
}

// Enter is taken before the input line or the dialog see it: with no default button the
// dialog would do nothing with it.
void TPasswordDialog::handleEvent(TEvent& event) {
    if (event.what == evKeyDown && event.keyDown.keyCode == kb::Enter) {
        clearEvent(event);
        TEvent ok;
        ok.what = evCommand;
        ok.message.command = cmOK;
        ok.message.infoPtr = nullptr;
        putEvent(ok);
        return;
    }
    TDialog::handleEvent(event);
}
