#pragma once

#include "programmer/shell/views/TOkCancelDialog.h"

class TFieldCheckBoxes;
class TFieldRadioButtons;
class TSetupPasswordLine;

// The Setup General dialog, 45 by 13 and centred: the hard-contact port (COM1 to COM4), the
// printer port (LPT1, LPT2), the password and the sound switch, each with its label, after
// Ok and Cancel. Its data record is a TProgrammerSettings: port, printer, password, sound.
class TSetupGeneralDialog : public TOkCancelDialog {
public:
    TSetupGeneralDialog();

    TFieldRadioButtons* portButtons() const { return port_; }
    TFieldRadioButtons* printerButtons() const { return printer_; }
    TSetupPasswordLine* passwordLine() const { return password_; }
    TFieldCheckBoxes* soundBox() const { return sound_; }

private:
    TFieldRadioButtons* port_;
    TFieldRadioButtons* printer_;
    TSetupPasswordLine* password_;
    TFieldCheckBoxes* sound_;
};
