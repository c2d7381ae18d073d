/*
 * Turns Esc and Enter into events for the dialog and ends a modal run on the closing commands. The
 * keys are not acted on directly: they are put back as new events, so Esc takes the same path as a
 * cancel button.
 */
#include "platform/views/TDialog.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"

TDialog::TDialog(const TRect& bounds, const char* aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

TPalette& TDialog::getPalette() const {
    // One palette is shared by all dialogs; the - 1 leaves out the string's terminating null.
    static TPalette gray(cpGrayDialog, sizeof(cpGrayDialog) - 1);
    return gray;
}

void TDialog::handleEvent(TEvent& event) {
    // The window and its controls go first, so a control that uses up Esc or Enter keeps it from
    // the dialog.
    TWindow::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kb::Esc) {
            event.what = evCommand;
            event.message.command = cmCancel;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        } else if (event.keyDown.keyCode == kb::Enter) {
            event.what = evBroadcast;
            event.message.command = cmDefault;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal run the command is left uncleared for others to handle.
            if ((state & sfModal) != 0) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool TDialog::valid(ushort command) {
    // Cancelling skips the controls' own checks, so unfinished input cannot hold the user in the
    // dialog.
    if (command == cmCancel) {
        return true;
    }
    return TGroup::valid(command);
}
