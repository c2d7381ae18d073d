// INSTALL.EXE, the installer of the VORPAGER programmer, on the terminal it is started in. Its
// own directory is drive A: (TDriveTable.h); other arguments are ignored.
#include "install/InstallFileTable.h"
#include "install/StartRunit.h"
#include "install/TInstallApp.h"
#include "install/runit/InstalledNote.h"
#include "platform/clock/TSystemClock.h"
#include "platform/dos/DosFiles.h"
#include "platform/dos/TDriveTable.h"
#include "platform/terminal/ncurses/TNcursesTerminal.h"
#include "platform/views/TPlatformContext.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr char startPath[] = "A:\\";

std::unique_ptr<TNcursesTerminal> openTerminal() {
    std::string error;
    std::unique_ptr<TNcursesTerminal> terminal = TNcursesTerminal::open({}, error);
    if (terminal == nullptr) {
        std::fprintf(stderr, "install: %s\n", error.c_str());
    }
    return terminal;
}

} // namespace

int main() {
    // Under a file-size limit a write past it fails (message 7) instead of the signal ending
    // the installer halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    const dos::TDriveTable drives = dos::TDriveTable::fromEnvironment(dos::programDirectory());
    for (const std::string& entry : drives.refused()) {
        std::fprintf(stderr, "install: %s: \"%s\" is not LETTER=/directory; left out\n",
                     dos::TDriveTable::variable, entry.c_str());
    }

    TInstallApp::TOutcome outcome;
    TInstallParameters parameters;
    {
        std::unique_ptr<TNcursesTerminal> terminal = openTerminal();
        if (terminal == nullptr) {
            return 1;
        }
        TPlatformContext context{*terminal, *terminal, TSystemClock::instance()};
        TInstallApp app(context, drives, startPath);
        app.run();
        outcome = app.outcome();
        parameters = app.parameters();
    }
    if (outcome.startProgrammer) {
        startRunit(outcome.origin, parameters);
        // Still here: RUNIT.EXE could not be started. Say so on the installer's screen.
        if (std::unique_ptr<TNcursesTerminal> terminal = openTerminal()) {
            TPlatformContext context{*terminal, *terminal, TSystemClock::instance()};
            TInstallApp app(context, drives, startPath);
            app.reportCannotRun();
        }
    }
    if (outcome.installed) {
        std::fputs(installedNote(outcome.destination, installedProgramName).c_str(), stdout);
    }
    return 0;
}
