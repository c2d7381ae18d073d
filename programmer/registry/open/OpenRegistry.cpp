/*
 * Picks the store behind the registry from the settings: off refuses, a server setting opens
 * PostgreSQL, and anything else opens the SQLite file. openRegistry() wraps the store from
 * openRegistryStore() in a TRegistry, while initRegistry() opens a store of its own, reports its
 * schema versions and lets it go on return. A refusal travels as a TRegistryStatus, beside a null
 * pointer or as the return value.
 */
#include "programmer/registry/open/OpenRegistry.h"

#include "programmer/registry/postgres/TPostgresSchema.h"
#include "programmer/registry/postgres/TPostgresStore.h"
#include "programmer/registry/sqlite/TSqliteSchema.h"
#include "programmer/registry/sqlite/TSqliteStore.h"

namespace {

// The name the server shows for this program's sessions: "vorpager-cpg BENCH-2".
std::string applicationOf(const TRegistryIdentity& identity) {
    return identity.program + " " + identity.station;
}

TRegistryStatus offStatus() {
    return TRegistryStatus::failure(TRegistryFault::off, std::string("the registry is off (") +
                                                             TRegistrySettings::variable + "=off)");
}

} // namespace

std::unique_ptr<TRegistryStore> openRegistryStore(const TRegistrySettings& settings,
                                                  TRegistryStatus& status) {
    // Off is asked first, so it wins even when the settings name a server too.
    if (settings.off) {
        status = offStatus();
        return nullptr;
    }
    if (settings.onServer()) {
        return TPostgresStore::open(settings.server, applicationOf(settings.identity), status);
    }
    return TSqliteStore::open(settings.file, status);
}

std::unique_ptr<TRegistry> openRegistry(const TRegistrySettings& settings,
                                        TRegistryStatus& status) {
    auto store = openRegistryStore(settings, status);
    if (!store) {
        return nullptr;
    }
    return std::make_unique<TRegistry>(std::move(store), settings.identity);
}

TRegistryStatus initRegistry(const TRegistrySettings& settings, const std::string& stationRole,
                             TRegistryInit& done) {
    if (settings.off) {
        return offStatus();
    }
    TRegistryStatus status;
    if (!settings.onServer()) {
        if (!stationRole.empty()) {
            return TRegistryStatus::failure(TRegistryFault::failed,
                                            settings.file.string() +
                                                ": a registry file has no roles to grant to");
        }
        const auto store = TSqliteStore::open(settings.file, status);
        if (!store) {
            return status;
        }
        done = {store->location(), store->schemaVersionFound(), TSqliteSchema::knownVersion()};
        return {};
    }
    // Unlike openRegistryStore(), this open asks with bring for the schema's missing steps to be
    // made.
    const auto store = TPostgresStore::open(settings.server, applicationOf(settings.identity),
                                            status, TPostgresStore::TSchemaUse::bring);
    if (!store) {
        return status;
    }
    // Granting comes after the open, once the tables are in place. done is filled only past this
    // point, so a refused grant leaves it as the caller passed it.
    if (!stationRole.empty() && !store->grant(stationRole)) {
        return store->failure();
    }
    done = {store->location(), store->schemaVersionFound(), TPostgresSchema::knownVersion()};
    return {};
}
