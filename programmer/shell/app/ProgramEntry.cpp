#include "programmer/shell/app/ProgramEntry.h"

#include "platform/dos/DosFiles.h"
#include "programmer/shell/app/TGlobals.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/CommandLine.h"
#include "programmer/shell/data/TRunPlaces.h"

int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const std::filesystem::path& startDirectory) {
    return runProgrammer(context, argc, argv, TRunPlaces::find(startDirectory));
}

int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const TRunPlaces& places) {
    places.prepare();
    dos::setCompanionDirectory(places.companions);
    TGlobals globals;
    globals.createConfig(places.configuration);
    globals.createPager();
    // A shared install has no directory of its own to work in: the file dialogs start where
    // the user is.
    const bool argumentsValid = places.shared ? ::argumentsValid(argc, argv)
                                              : checkArguments(argc, argv, places.startDirectory);
    TProgrammerApp& app = globals.createApp(context, argumentsValid);
    app.setBackupFolder(places.backups);
    app.run();
    globals.destroyAll();
    dos::setCompanionDirectory({});
    return 0;
}
