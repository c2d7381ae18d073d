/*
 * Takes the programmer from prepared directories through its event loop to an orderly end. The
 * steps build on each other: createApp() aborts unless the configuration and the pager exist, and
 * the application gets its backup folder and registry before run().
 */
#include "programmer/shell/app/ProgramEntry.h"

#include "platform/dos/DosFiles.h"
#include "programmer/shell/app/TGlobals.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/CommandLine.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "programmer/shell/data/TRunPlaces.h"

#include <memory>
#include <string>

int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const std::filesystem::path& startDirectory,
                  const TRegistryAccess::Opener& openRegistry) {
    return runProgrammer(context, argc, argv, TRunPlaces::find(startDirectory), openRegistry);
}

int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const TRunPlaces& places, const TRegistryAccess::Opener& openRegistry) {
    places.prepare();
    // This setting lives outside the objects made here, so it is cleared again after they are
    // gone.
    dos::setCompanionDirectory(places.companions);
    TGlobals globals;
    globals.createConfig(places.configuration);
    globals.createPager();
    // A shared install has no directory of its own to work in: the file dialogs start where
    // the user is.
    const bool argumentsValid = places.shared ? ::argumentsValid(argc, argv)
                                              : checkArguments(argc, argv, places.startDirectory);
    // Bad arguments do not end the run; the application is told about them instead.
    TProgrammerApp& app = globals.createApp(context, argumentsValid);
    app.setBackupFolder(places.backups);
    if (openRegistry) {
        app.setRegistry(std::make_unique<TRegistryAccess>(
            TRegistrySettings::fromEnvironment(places.backups, "vorpager",
                                               std::string(programVersion())),
            openRegistry));
    }
    app.run();
    // Called explicitly so that the objects go while the companion directory is still set. The
    // destructor of globals calls it again and finds nothing left.
    globals.destroyAll();
    dos::setCompanionDirectory({});
    return 0;
}
