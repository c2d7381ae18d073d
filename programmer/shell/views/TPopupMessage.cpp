#include "programmer/shell/views/TPopupMessage.h"

#include "platform/views/Commands.h"
#include "platform/views/TButton.h"
#include "platform/views/TStaticText.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/TContextButton.h"

namespace {

// The box's colours 1 to 16 are the application palette's entries 64 to 79.
constexpr char popupPalette[] = "\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F";

} // namespace

TPopupMessage::TPopupMessage(const TRect& bounds, const char* text, int kind, const char* title,
                             ushort aHelpCtx, const TMessageButtons& buttons)
    : TDialog(bounds, title), kind_(kind) {
    dragMode |= dmLimitAll;
    options |= ofCentered;
    insertButtons(buttons);
    if (text != nullptr) {
        insert(new TStaticText(TRect(3, 2, size.x - 2, size.y - 3), text));
    }
    helpCtx = aHelpCtx;
}

// Each button goes in front of the ones before, so the one inserted last (the default) is
// selected when the box opens.
void TPopupMessage::insertButtons(const TMessageButtons& buttons) {
    const int w = size.x / 2;
    const int h = size.y;
    switch (kind_) {
    case mkWarning:
    case mkRetryWarning:
        insert(new TContextButton(TRect(w + 2, h - 3, w + 14, h - 1), "~A~bort", cmCancel, bfNormal,
                                  buttons.abort));
        insert(new TContextButton(TRect(w - 14, h - 3, w - 2, h - 1),
                                  kind_ == mkWarning ? "~C~ontinue" : "~R~etry", cmOK, bfDefault,
                                  buttons.proceed));
        break;
    case mkQuery:
        insert(new TContextButton(TRect(w + 3, h - 3, w + 11, h - 1), "~N~o", cmCancel, bfNormal,
                                  buttons.no));
        insert(new TContextButton(TRect(w - 11, h - 3, w - 3, h - 1), "~Y~es", cmOK, bfDefault,
                                  buttons.yes));
        break;
    case mkInformation:
    case mkError:
        insert(new TContextButton(TRect(w - 5, h - 3, w + 5, h - 1), "Ok", cmOK, bfDefault,
                                  buttons.ok));
        break;
    default:
        flags = 0;
        break;
    }
}

void TPopupMessage::selectButton(ushort command) {
    TView* button = firstThatView([command](TView* view) {
        const auto* b = dynamic_cast<TButton*>(view);
        return b != nullptr && b->command == command;
    });
    if (button != nullptr) {
        button->select();
    }
}

ushort TPopupMessage::getHelpCtx() {
    return keys_.helpCtx(*this, TDialog::getHelpCtx());
}

void TPopupMessage::getEvent(TEvent& event) {
    TDialog::getEvent(event);
    keys_.translate(event);
}

TPalette& TPopupMessage::getPalette() const {
    static TPalette palette(popupPalette, sizeof(popupPalette) - 1);
    return palette;
}

void TPopupMessage::setState(ushort aState, bool enable) {
    TDialog::setState(aState, enable);
    keys_.stateChanged(aState, enable);
}
