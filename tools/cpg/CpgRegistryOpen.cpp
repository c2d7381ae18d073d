/*
 * Gives registry commands their settings, their way to report a failure and a registry opened for
 * questions. openForQuery takes the settings from cpgRegistrySettings, looks for the file before
 * openRegistry is called, and sends either failure through registryFailed.
 */
#include "tools/cpg/CpgRegistryOpen.h"

#include "platform/dos/DosFiles.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "programmer/shell/data/TRunPlaces.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"

#include <filesystem>

TRegistrySettings cpgRegistrySettings() {
    const TRunPlaces places = TRunPlaces::find(dos::programDirectory());
    return TRegistrySettings::fromEnvironment(places.backups, std::string(cpgProgram),
                                              std::string(programVersion()));
}

int registryFailed(const TRegistryStatus& status) {
    complain("registry: " + status.cause);
    return exRegistry;
}

std::unique_ptr<TRegistry> openForQuery(int& exit) {
    const TRegistrySettings settings = cpgRegistrySettings();
    TRegistryStatus status;
    // A server or a registry turned off has no file to look for and is left to openRegistry. A
    // link counts as present even if its target is missing, as symlink_status does not follow it.
    if (!settings.off && !settings.onServer()) {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(settings.file, error))) {
            status = TRegistryStatus::failure(TRegistryFault::cannotOpen,
                                              settings.file.string() +
                                                  ": there is no registry here (no pager has been "
                                                  "programmed with it yet)");
            exit = registryFailed(status);
            return nullptr;
        }
    }
    auto registry = openRegistry(settings, status);
    // exit is written only on failure, so the caller sets it beforehand.
    if (!registry) {
        exit = registryFailed(status);
    }
    return registry;
}
