#include "programmer/shell/app/ProgramEntry.h"

#include "programmer/shell/CommandLine.h"
#include "programmer/shell/app/TGlobals.h"
#include "programmer/shell/app/TProgrammerApp.h"

int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const std::filesystem::path& startDirectory) {
    TGlobals globals;
    globals.createConfig();
    globals.createPager();
    const bool argumentsValid = checkArguments(argc, argv, startDirectory);
    globals.createApp(context, argumentsValid).run();
    globals.destroyAll();
    return 0;
}
