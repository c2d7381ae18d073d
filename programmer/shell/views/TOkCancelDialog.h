#pragma once

#include "platform/views/TDialog.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/views/TWindowKeys.h"

// A dialog with Ok and Cancel at its bottom right (Setup General, and the base of Setup
// Color), which cannot be dragged out of the desktop and shares the message boxes' window
// keys. The buttons are inserted first, so the dialog's own controls follow them; they carry
// the help contexts given (the installer has numbers of its own for them).
class TOkCancelDialog : public TDialog {
public:
    TOkCancelDialog(const TRect& bounds, const char* aTitle, bool withButtons,
                    ushort okHelpCtx = hcOptionOk, ushort cancelHelpCtx = hcOptionCancel);

    ushort getHelpCtx() override;
    void getEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;

    // Selects the first control inserted after the two buttons.
    void focusFirstControl();

private:
    TWindowKeys keys_;
};
