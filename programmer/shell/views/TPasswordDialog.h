#pragma once

#include "platform/views/TDialog.h"
#include "platform/views/TPoint.h"

class TFieldInputLine;

// The password prompt: a small dialog with one input line and nothing else, no label, no
// button, no close icon, not movable. Enter ends it with cmOK, Esc with cmCancel. The
// programmer's own password (start-up and lock) and the pager's download password are asked
// with it, through askPassword (PasswordPrompt.h).
//
//     TPasswordDialog dialog(TPoint{31, 8}, 11, hcProgrammerPassword, "Password", 1);
class TPasswordDialog : public TDialog {
public:
    // fieldLength counts the terminating zero: the line takes fieldLength - 1 characters.
    // maskMode 1 draws '*' for every character.
    TPasswordDialog(TPoint origin, int fieldLength, ushort aHelpCtx, const char* aTitle,
                    short maskMode);

    void handleEvent(TEvent& event) override;

    TFieldInputLine* inputLine() const { return inputLine_; }

    // Width of the dialog for a field length and a title of titleLength characters.
    static int widthFor(int fieldLength, int titleLength);

private:
    TFieldInputLine* inputLine_;
};
