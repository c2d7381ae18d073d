#pragma once

#include "programmer/registry/TRegistry.h"
#include "programmer/registry/TRegistrySettings.h"

#include <memory>
#include <string>

// The store the settings name: the SQLite file (made when missing) or the PostgreSQL server
// (whose schema must be this program's); nullptr with the cause in `status`
// (TRegistryFault::off for VORPAGER_REGISTRY=off).
std::unique_ptr<TRegistryStore> openRegistryStore(const TRegistrySettings& settings,
                                                  TRegistryStatus& status);
// The registry on that store.
std::unique_ptr<TRegistry> openRegistry(const TRegistrySettings& settings, TRegistryStatus& status);

// What registry init did: the schema version found (0: none) and the one there is now.
struct TRegistryInit {
    std::string location;
    int versionFound = 0;
    int version = 0;
};

// Creates the registry or brings its schema up to this program's: on a server, every missing
// step in one transaction, and with a role named, that role gets the stations' privileges;
// for a file, as opening it does (a role is refused: a file has none).
TRegistryStatus initRegistry(const TRegistrySettings& settings, const std::string& stationRole,
                             TRegistryInit& done);
