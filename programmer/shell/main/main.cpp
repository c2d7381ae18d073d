// VORPAGER, the pager programmer, on the terminal it is started in.
#include "platform/clock/TSystemClock.h"
#include "platform/pc/TStopSignals.h"
#include "platform/terminal/ncurses/TNcursesTerminal.h"
#include "platform/terminal/ncurses/TTerminalRestore.h"
#include "platform/views/TPlatformContext.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/shell/app/ProgramEntry.h"
#include "programmer/shell/data/CommandLine.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "programmer/shell/data/StartDirectory.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    if (versionAsked(argc, argv)) {
        std::printf("vorpager %s\n", programVersion().data());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Under a file-size limit (ulimit -f) a write past it fails with EFBIG and the save
    // reports it as for a full disk, instead of the signal ending the program and losing the
    // desktop codeplug. Set before the terminal, whose handlers leave an ignored signal be.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGTERM and SIGHUP (a closed terminal window) let a transfer end where it may and its
    // records be written; the terminal is given back however the program ends. Ctrl-C stays
    // a key. Set before the terminal, which then leaves these two to them.
    pc::TStopSignals::install({SIGTERM, SIGHUP});
    pc::TStopSignals::addRestore(&TTerminalRestore::restoreNow);
    // The terminal comes first: without one nothing is read or written, Vorpager.cfg included.
    std::string error;
    std::unique_ptr<TNcursesTerminal> terminal = TNcursesTerminal::open({}, error);
    if (terminal == nullptr) {
        std::fprintf(stderr, "vorpager: %s\n", error.c_str());
        return 1;
    }
    TPlatformContext context{*terminal, *terminal, TSystemClock::instance()};
    // The registry of programmed pagers on its SQLite file or its server, as the command-line
    // tool has it.
    return runProgrammer(context, argc, argv, startDirectory(), &openRegistry);
}
