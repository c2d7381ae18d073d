/*
 * Runs the general settings dialog on a local copy of the settings and hands that copy back only
 * after OK. The copy's clear password is wiped on return.
 */
#include "programmer/setup/dialogs/SetupGeneral.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/setup/config/TProgrammerSettings.h"
#include "programmer/setup/dialogs/TSetupGeneralDialog.h"
#include "programmer/setup/dialogs/TSetupPasswordLine.h"
#include "programmer/setup/dialogs/ValidDialog.h"
#include "programmer/shell/data/Commands.h"

namespace {

// The record's clear text goes however the modal loop is left.
struct WipeOnExit {
    TProgrammerSettings& settings;
    ~WipeOnExit() { settings.wipePassword(); }
};

} // namespace

ushort runSetupGeneral(TProgrammerConfig& config, const TCommandSwitch& switchCommand) {
    const TOwnedDialog<TSetupGeneralDialog> dialog = makeValidDialog<TSetupGeneralDialog>();
    if (dialog == nullptr) {
        return cmCancel;
    }

    TProgrammerSettings settings = config.getSettings();
    // Declared after `settings`, so it is destroyed first, while the record still exists.
    const WipeOnExit wipe{settings};
    dialog->setData(&settings);
    // A password is set but its text is unknown, so the record carries an empty one, which would
    // otherwise look like no password.
    if (config.hasPassword() && config.typedPassword().empty()) {
        dialog->passwordLine()->showStoredPassword();
    }
    dialog->focusFirstControl();

    const ushort result = TProgram::deskTop->execView(dialog.get());
    if (result == cmOK) {
        dialog->getData(&settings);
        // setSettings() would take the record's password as a new entry and could clear or replace
        // the hash.
        if (dialog->passwordLine()->standsForStoredPassword()) {
            config.setSettingsKeepingPassword(settings);
        } else {
            config.setSettings(settings);
        }
        // Asked after the settings are stored, so the command follows the new state.
        switchCommand(cmLockProgrammer, config.hasPassword());
    }
    return result;
}
