/*
 * Replaces the running process with RUNIT.EXE through execv, which takes the arguments as a
 * vector, so spaces in the path need no quoting.
 */
#include "install/StartRunit.h"

#include "install/InstallFileTable.h"
#include "install/TInstallParameters.h"
#include "platform/dos/DosFiles.h"

#include <unistd.h>

std::vector<std::string> runitArguments(const TInstallParameters& parameters) {
    return {"RUNIT.EXE", installedProgramName, std::string(parameters.destination()),
            std::string(parameters.path())};
}

void startRunit(const std::filesystem::path& originDirectory,
                const TInstallParameters& parameters) {
    const std::filesystem::path runit = dos::findCaseInsensitive(originDirectory, "RUNIT.EXE");
    std::vector<std::string> arguments = runitArguments(parameters);
    // These pointers lead into the strings of arguments, which must stay alive and unchanged until
    // execv.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    ::execv(runit.c_str(), argv.data());
}
