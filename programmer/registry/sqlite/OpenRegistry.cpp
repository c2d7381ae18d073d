/*
 * Makes a working registry from the settings: it opens the SQLite store and hands it to a
 * TRegistry, which then owns it.
 */
#include "programmer/registry/sqlite/OpenRegistry.h"

#include "programmer/registry/sqlite/TSqliteStore.h"

std::unique_ptr<TRegistry> openRegistry(const TRegistrySettings& settings,
                                        TRegistryStatus& status) {
    // Tested first, so that a registry switched off touches no file.
    if (settings.off) {
        status = TRegistryStatus::failure(TRegistryFault::off,
                                          std::string("the registry is off (") +
                                              TRegistrySettings::variable + "=off)");
        return nullptr;
    }
    auto store = TSqliteStore::open(settings.file, status);
    if (!store) {
        return nullptr;
    }
    return std::make_unique<TRegistry>(std::move(store), settings.identity);
}
