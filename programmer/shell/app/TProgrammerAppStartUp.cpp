// TProgrammerApp: the start-up sequence that runs before the event loop.
#include "platform/dos/DosFiles.h"
#include "platform/views/Commands.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/controls/TFieldControlFactory.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace {

// The commands that need a codeplug on the desktop.
constexpr ushort codeplugCommands[] = {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle,
                                       cmProgramSequential};

} // namespace

bool TProgrammerApp::startUp() {
    checkHelpFile();
    about();
    if (!buildFieldList()) {
        showError(Msg::initializationError);
        return false;
    }
    if (loadDefaultCodeplug() != 0) {
        showError(Msg::newCodeplugDisabled);
        commands_.disableAndLock(cmNewCodeplug);
    }

    if (!buildOptionGroups()) {
        showError(Msg::initializationError);
        return false;
    }

    if (config_.hasPassword()) {
        if (!startUpPasswordMatches()) {
            showError(Msg::invalidPassword);
            return false;
        }
    } else {
        commands_.disable(cmLockProgrammer);
    }

    // Loading the default codeplug enabled these; no codeplug is on the desktop until New,
    // Load or Read puts one there.
    for (ushort command : codeplugCommands) {
        commands_.disable(command);
    }
    return true;
}

void TProgrammerApp::checkHelpFile() {
    std::error_code error;
    if (!std::filesystem::exists(dos::companionFile(helpFileName), error)) {
        commands_.disableAndLock(cmHelp);
        showError(Msg::helpDisabled);
    }
}

// The dialog lines, then the default and rule lines of each group.
bool TProgrammerApp::buildOptionGroups() {
    return groups_->build(TFieldControlFactory::instance()) == TOptionGroups::stOk;
}

bool TProgrammerApp::buildFieldList() {
    fieldList_.reset(new (std::nothrow) TFieldList);
    return fieldList_ != nullptr && fieldList_->build() == TFieldList::stOk;
}

std::uint16_t TProgrammerApp::loadDefaultCodeplug() {
    const std::uint16_t status = pager_.loadDefaultCodeplug();
    if (status != 0) {
        showError(archiveErrorMessage(status));
        return status;
    }
    codeplugLoaded(std::string(TPagerService::defaultCodeplugName));
    return status;
}

void TProgrammerApp::codeplugLoaded(std::string source) {
    codeplugSource_ = std::move(source);
    endSequentialRun();
    for (ushort command : codeplugCommands) {
        commands_.enable(command);
    }
    if (fieldList_ != nullptr) {
        fieldList_->loadAll(pager_);
    }
}
