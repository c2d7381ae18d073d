/*
 * Builds the Install Parameters dialog and moves the values between it and TInstallParameters. The
 * fields have no names in the transfer: setData and getData walk them in the order of insertion,
 * so that order must match the order of the members in the record.
 */
#include "install/ParametersDialog.h"

#include "install/InstallCodes.h"
#include "install/TInstallParameters.h"
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TLabel.h"
#include "platform/views/TProgram.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/shell/views/TOkCancelDialog.h"

namespace {

// One more than the characters allowed, for the terminating zero. The record therefore takes 2
// bytes for each drive and 81 for the path, 85 in all. The label gets the line so that its
// shortcut letter selects the field.
TFieldInputLine* addField(TOkCancelDialog& dialog, const char* label, const TRect& labelBounds,
                          const TRect& bounds, int characters, int filter, ushort helpCtx) {
    auto* line = new TFieldInputLine(bounds, characters + 1, helpCtx, 0);
    line->setFilter(filter);
    dialog.insert(line);
    dialog.insert(new TLabel(labelBounds, label, line));
    return line;
}

} // namespace

TOkCancelDialog* newParametersDialog() {
    auto* dialog = new TOkCancelDialog(TRect(0, 0, 32, 14), "Install Parameters", true, hcInstallOk,
                                       hcInstallCancel);
    dialog->options |= ofCentered;
    addField(*dialog, "Ori~g~in Drive", TRect(3, 2, 16, 3), TRect(3, 3, 7, 4), 1,
             TFieldInputLine::cfAlpha, hcOriginDrive);
    addField(*dialog, "~D~estination Drive", TRect(3, 5, 22, 6), TRect(3, 6, 7, 7), 1,
             TFieldInputLine::cfAlpha, hcDestinationDrive);
    addField(*dialog, "~P~ath", TRect(3, 8, 10, 9), TRect(3, 9, 29, 10),
             static_cast<int>(TInstallParameters::pathLength), TFieldInputLine::cfPrintable,
             hcDestinationPath);
    dialog->focusFirstControl();
    return dialog;
}

int runParametersDialog(TInstallParameters& parameters) {
    if (TProgram::application == nullptr || TProgram::deskTop == nullptr) {
        return 0;
    }
    TView* dialog = TProgram::application->validView(newParametersDialog());
    if (dialog == nullptr) {
        return 0;
    }
    // The dialog's record is the first three fields of the parameters, 85 bytes: the
    // origin path after them stays as it is.
    TInstallParameters record = parameters;
    // The dialog works on a copy, and only Ok writes it back, origin path included.
    dialog->setData(&record);
    const ushort result = TProgram::deskTop->execView(dialog);
    if (result == cmOK) {
        dialog->getData(&record);
        parameters = record;
    }
    // The dialog is destroyed after getData has read its fields, on Cancel as on Ok.
    TView::destroy(dialog);
    return result == cmOK ? 1 : 0;
}
