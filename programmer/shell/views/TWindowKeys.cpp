#include "programmer/shell/views/TWindowKeys.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "programmer/shell/data/Commands.h"

namespace {

void makeCommand(TEvent& event, ushort command) {
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = nullptr;
}

} // namespace

void TWindowKeys::translate(TEvent& event) {
    if (event.what != evKeyDown) {
        return;
    }
    switch (event.keyDown.keyCode) {
    case kb::CtrlF5:
        keyboardDrag_ = 1;
        makeCommand(event, cmResize);
        break;
    case kb::AltF3:
        makeCommand(event, cmClose);
        break;
    default:
        break;
    }
}

ushort TWindowKeys::helpCtx(const TView& window, ushort normal) const {
    if ((window.state & sfDragging) != 0) {
        return keyboardDrag_ != 0 ? hcResizing : static_cast<ushort>(hcDragging);
    }
    return normal;
}

void TWindowKeys::stateChanged(ushort aState, bool enable) {
    if ((aState & sfDragging) != 0 && !enable) {
        keyboardDrag_ = 0;
    }
}
