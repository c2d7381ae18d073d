#pragma once

#include "platform/views/TDialog.h"
#include "programmer/shell/views/TMessageButtons.h"
#include "programmer/shell/views/TWindowKeys.h"

// The programmer's message box: a dialog whose buttons follow the message kind (see
// MessageTable.h), with the text as static text. It is centred in the desktop and cannot be
// dragged out of it. Kind 0 has no buttons and no window flags (no close icon, not movable);
// the pager window builds on it.
//
// Boxes are normally shown through MessageBox.h; construct one directly only to extend it.
class TPopupMessage : public TDialog {
public:
    // text and title may be null. The buttons carry the help contexts of `buttons`.
    TPopupMessage(const TRect& bounds, const char* text, int kind, const char* title,
                  ushort aHelpCtx, const TMessageButtons& buttons = programmerMessageButtons);

    ushort getHelpCtx() override;
    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void setState(ushort aState, bool enable) override;

    int kind() const { return kind_; }
    // Gives the focus, and with it the default, to the button of this command (cmCancel: No
    // of a Query box), so that Enter chooses it; nothing for a command no button has.
    void selectButton(ushort command);

private:
    void insertButtons(const TMessageButtons& buttons);

    int kind_;
    TWindowKeys keys_;
};
