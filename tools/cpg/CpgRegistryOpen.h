#pragma once

#include "programmer/registry/TRegistry.h"
#include "programmer/registry/TRegistrySettings.h"

#include <memory>
#include <string>

// The registry as vorpager-cpg's registry commands reach it: the settings of the environment
// (VORPAGER_REGISTRY, VORPAGER_STATION, VORPAGER_LEASE; the file beside the program's backups),
// and the registry opened for a question.
TRegistrySettings cpgRegistrySettings();
// "registry: CAUSE" on standard error; exRegistry.
int registryFailed(const TRegistryStatus& status);
// The registry, opened for a question: a file that is not there yet is said to be missing
// rather than made, so that a mistyped VORPAGER_REGISTRY does not answer "nothing" (a server
// without a registry says so itself). nullptr with the exit status set.
std::unique_ptr<TRegistry> openForQuery(int& exit);
