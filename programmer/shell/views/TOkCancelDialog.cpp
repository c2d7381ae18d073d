#include "programmer/shell/views/TOkCancelDialog.h"

#include "platform/views/Commands.h"
#include "programmer/shell/views/TContextButton.h"

TOkCancelDialog::TOkCancelDialog(const TRect& bounds, const char* aTitle, bool withButtons,
                                 ushort okHelpCtx, ushort cancelHelpCtx)
    : TDialog(bounds, aTitle) {
    dragMode = dmLimitAll;
    if (withButtons) {
        const int w = size.x;
        const int h = size.y;
        insert(new TContextButton(TRect(w - 24, h - 3, w - 14, h - 1), "~O~k", cmOK, bfDefault,
                                  okHelpCtx));
        insert(new TContextButton(TRect(w - 12, h - 3, w - 2, h - 1), "Cancel", cmCancel, bfNormal,
                                  cancelHelpCtx));
    }
}

ushort TOkCancelDialog::getHelpCtx() {
    return keys_.helpCtx(*this, TDialog::getHelpCtx());
}

void TOkCancelDialog::getEvent(TEvent& event) {
    TDialog::getEvent(event);
    keys_.translate(event);
}

void TOkCancelDialog::setState(ushort aState, bool enable) {
    TDialog::setState(aState, enable);
    keys_.stateChanged(aState, enable);
}

// The reset selects the control inserted last; three steps in Tab order, which wraps from
// the last inserted view to the first, pass Ok and Cancel and land on the first control.
void TOkCancelDialog::focusFirstControl() {
    resetCurrent();
    selectNext(false);
    selectNext(false);
    selectNext(false);
}
