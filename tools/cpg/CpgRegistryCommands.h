#pragma once

#include <string>
#include <vector>

// The commands of vorpager-cpg that ask the registry of programmed pagers (registry.sqlite
// beside the backups, or VORPAGER_REGISTRY: a file or a PostgreSQL server): history
// [SERIAL|ADDRESS|INVENTORY] [--json|--csv], registry holders [--json|--csv], registry release
// NUMBER [--address|--inventory], registry init [--grant ROLE].
bool isRegistryCommand(const std::string& command);
// args[0] is the command; the exit status (CpgExit: exRegistry when the registry cannot be
// opened or written, the cause on standard error).
int runRegistryCommand(const std::vector<std::string>& args);
