#pragma once

#include "programmer/pager/window/TRegistryAccess.h"

#include <filesystem>

struct TPlatformContext;
struct TRunPlaces;

// The programmer from start to end, on any terminal: the configuration (Vorpager.cfg) and
// the pager service (vorpager.sys) are made in the directory current at the start; then the
// start directory becomes current and the command line is checked; then the application
// runs its start-up sequence and its event loop. The objects go in the reverse order, and
// Vorpager.cfg is written in the start directory. Returns the exit code, 0.
//
//     return runProgrammer(context, argc, argv, startDirectory());
//
// That is a local run. Installed system-wide (TRunPlaces) the companion files are read where
// they are installed, the configuration and the backups go to the user's directories, and
// the current directory stays where the user started the program.
//
// The registry of programmed pagers is registry.sqlite beside the backups folder (or what
// VORPAGER_REGISTRY names: another file or a server) on the store `openRegistry` opens, the
// program's choice as the terminal is: registry/open's openRegistry for the programmer. It is
// opened by the first programming, so a registry that cannot be opened never stops the start.
// Without an opener the registry is off.
int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const std::filesystem::path& startDirectory,
                  const TRegistryAccess::Opener& openRegistry = {});
int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const TRunPlaces& places, const TRegistryAccess::Opener& openRegistry = {});
