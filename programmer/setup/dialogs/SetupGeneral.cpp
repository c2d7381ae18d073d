#include "programmer/setup/dialogs/SetupGeneral.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "programmer/setup/TProgrammerConfig.h"
#include "programmer/setup/TProgrammerSettings.h"
#include "programmer/setup/dialogs/TSetupGeneralDialog.h"
#include "programmer/setup/dialogs/TSetupPasswordLine.h"
#include "programmer/shell/Commands.h"

#include <memory>

namespace {

// The dialog goes, and the record's clear text with it, however the modal loop is left.
struct DestroyView {
    void operator()(TView* view) const { TView::destroy(view); }
};
struct WipeOnExit {
    TProgrammerSettings& settings;
    ~WipeOnExit() { settings.wipePassword(); }
};

} // namespace

ushort runSetupGeneral(TProgrammerConfig& config, const TCommandSwitch& switchCommand) {
    if (TProgram::application == nullptr || TProgram::deskTop == nullptr) {
        return cmCancel;
    }
    auto* made = new TSetupGeneralDialog;
    if (TProgram::application->validView(made) == nullptr) {
        return cmCancel;
    }
    std::unique_ptr<TSetupGeneralDialog, DestroyView> dialog(made);

    TProgrammerSettings settings = config.getSettings();
    const WipeOnExit wipe{settings};
    dialog->setData(&settings);
    if (config.hasPassword() && config.typedPassword().empty()) {
        dialog->passwordLine()->showStoredPassword();
    }
    dialog->focusFirstControl();

    const ushort result = TProgram::deskTop->execView(dialog.get());
    if (result == cmOK) {
        dialog->getData(&settings);
        if (dialog->passwordLine()->standsForStoredPassword()) {
            config.setSettingsKeepingPassword(settings);
        } else {
            config.setSettings(settings);
        }
        switchCommand(cmLockProgrammer, config.hasPassword());
    }
    return result;
}
