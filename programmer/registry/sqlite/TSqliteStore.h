#pragma once

#include "programmer/registry/TRegistryStore.h"

#include <chrono>
#include <filesystem>
#include <memory>

class TSqliteConnection;

// The registry in one SQLite file (libsqlite3), shared by the programs of one machine: WAL
// mode, so that readers never wait for a writer; synchronous FULL, so that a claim is on the
// disk before the pager is written; a write transaction is BEGIN IMMEDIATE, so that two
// claims never interleave, and waits up to busyWait for another program's write before it
// gives up with TRegistryFault::busy. The schema (TSqliteSchema) holds the unique key of the
// held numbers and the append-only history itself.
//
//     TRegistryStatus status;
//     auto store = TSqliteStore::open(settings.file, status);
//     if (!store) { ... status.cause ... }
class TSqliteStore final : public TRegistryStore {
public:
    static constexpr std::chrono::milliseconds defaultBusyWait{10000};

    // Opens the file, making it (and its folder) when missing (RegistryFile), and brings its
    // schema up to date; nullptr with the cause in `status`.
    static std::unique_ptr<TSqliteStore> open(const std::filesystem::path& file,
                                              TRegistryStatus& status,
                                              std::chrono::milliseconds busyWait = defaultBusyWait);
    ~TSqliteStore() override;

    std::string location() const override;
    const TRegistryStatus& failure() const override { return failure_; }

    bool beginWrite() override;
    bool commit() override;
    void rollback() override;

    bool holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out) override;
    bool holdingsOfSerial(const std::string& serial, std::vector<THolding>& out) override;
    bool allHoldings(std::vector<THolding>& out) override;
    bool insertHolding(const THolding& holding) override;
    bool updateHolding(const THolding& holding) override;
    bool deleteHolding(const TNumberKey& key) override;

    bool appendHistory(const TRegistryRecord& record) override;
    bool history(const THistoryQuery& query, std::vector<TRegistryRecord>& out) override;

    TSqliteConnection& connection() { return *connection_; }
    // The schema version the file had when it was opened (0: a new file); it has
    // TSqliteSchema::knownVersion() now.
    int schemaVersionFound() const { return versionFound_; }

private:
    explicit TSqliteStore(std::unique_ptr<TSqliteConnection> connection);
    // Runs one operation; a TSqliteError becomes failure() and false.
    template <typename Operation>
    bool guarded(Operation&& operation);

    std::unique_ptr<TSqliteConnection> connection_;
    TRegistryStatus failure_;
    bool writing_ = false;
    int versionFound_ = 0;
};
