#pragma once

#include <filesystem>

struct TPlatformContext;

// The programmer from start to end, on any terminal: the configuration (Vorpager.cfg) and
// the pager service (vorpager.sys) are made in the directory current at the start; then the
// start directory becomes current and the command line is checked; then the application
// runs its start-up sequence and its event loop. The objects go in the reverse order, and
// Vorpager.cfg is written in the start directory. Returns the exit code, 0.
//
//     return runProgrammer(context, argc, argv, startDirectory());
int runProgrammer(TPlatformContext& context, int argc, const char* const argv[],
                  const std::filesystem::path& startDirectory);
