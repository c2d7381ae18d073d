// RUNIT.EXE: started by the installer in its own place, it starts the installed programmer
// in the destination directory (TRunitCommand.h).
#include "install/runit/InstalledNote.h"
#include "install/runit/TRunitCommand.h"
#include "platform/dos/DosFiles.h"
#include "platform/dos/TDriveTable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[]) {
    const dos::TDriveTable drives = dos::TDriveTable::fromEnvironment(dos::programDirectory());
    TRunitCommand command;
    std::string error;
    if (!TRunitCommand::parse(argc, argv, drives, command, error)) {
        std::fprintf(stderr, "RUNIT.EXE: %s\n", error.c_str());
        return 2;
    }
    if (::chdir(command.directory.c_str()) != 0) {
        std::fprintf(stderr, "RUNIT.EXE: cannot change to %s: %s\n", command.directory.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // Printed before the programmer takes the screen, so it is there when the programmer
    // gives the screen back.
    std::fputs(installedNote(command.directory, command.name).c_str(), stdout);
    std::fflush(stdout);
    char* const programArgv[] = {command.name.data(), nullptr};
    ::execv(command.program.c_str(), programArgv);
    std::fprintf(stderr, "RUNIT.EXE: cannot start %s: %s\n", command.program.c_str(),
                 std::strerror(errno));
    return 1;
}
