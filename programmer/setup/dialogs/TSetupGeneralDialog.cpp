/*
 * Creates the dialog's controls in the initialiser list and then inserts them with their labels,
 * which hands them to the dialog as their owner. The member pointers only serve the accessors and
 * delete nothing.
 */
#include "programmer/setup/dialogs/TSetupGeneralDialog.h"

#include "platform/views/TLabel.h"
#include "platform/views/TSItem.h"
#include "programmer/controls/TFieldCheckBoxes.h"
#include "programmer/controls/TFieldRadioButtons.h"
#include "programmer/setup/dialogs/TSetupPasswordLine.h"
#include "programmer/shell/data/Commands.h"

// Each rectangle has one row for each choice: rows 3 to 7 give 7 - 3 = 4 for the COM ports, rows 9
// to 11 give two for the printers.
TSetupGeneralDialog::TSetupGeneralDialog()
    : TOkCancelDialog(TRect(0, 0, 45, 13), "Setup General", true),
      port_(new TFieldRadioButtons(
          TRect(3, 3, 20, 7), hcSetupCom1,
          new TSItem("COM1", new TSItem("COM2", new TSItem("COM3", new TSItem("COM4", nullptr)))))),
      printer_(new TFieldRadioButtons(TRect(3, 9, 20, 11), hcSetupLpt1,
                                      new TSItem("LPT1", new TSItem("LPT2", nullptr)))),
      password_(new TSetupPasswordLine(TRect(28, 3, 41, 4))),
      sound_(
          new TFieldCheckBoxes(TRect(28, 6, 42, 7), hcSetupSound, new TSItem("Enabled", nullptr))) {
    // The base rectangle starts at 0, 0 and so gives just the size.
    options |= ofCentered;
    // Each control before its label: the record is the controls' data in this order.
    insert(port_);
    insert(new TLabel(TRect(3, 2, 16, 3), "~H~ard Contact", port_));
    insert(printer_);
    insert(new TLabel(TRect(3, 8, 16, 9), "P~r~inter Port", printer_));
    insert(password_);
    insert(new TLabel(TRect(27, 2, 36, 3), "~P~assword", password_));
    insert(sound_);
    insert(new TLabel(TRect(27, 5, 33, 6), "~S~ound", sound_));
}
