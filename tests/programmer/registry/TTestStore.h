#pragma once

#include "programmer/registry/TRegistryStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

// Where one test's registry is, of the kind its test program runs on: registry_tests an
// SQLite file in a fresh folder (SqliteTestStore.cpp), registry_postgres_tests a fresh
// database on the tests' PostgreSQL server (PostgresTestStore.cpp). The cases of the rules
// are written once and run on both.
class TTestStore {
public:
    virtual ~TTestStore() = default;

    virtual bool ready() const = 0;
    virtual std::string why() const = 0;
    // "sqlite" or "postgres".
    virtual std::string kind() const = 0;
    // A new store on it; nullptr with the cause in `status`.
    virtual std::unique_ptr<TRegistryStore> open(std::chrono::milliseconds busyWait,
                                                 TRegistryStatus& status) = 0;
    // What VORPAGER_REGISTRY says for it: the file's path or the connection string.
    virtual std::string location() const = 0;
};

std::unique_ptr<TTestStore> makeTestStore();
