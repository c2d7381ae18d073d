#pragma once

#include "programmer/registry/TRegistryStore.h"

#include <memory>
#include <string>

class TPgConnection;

// The registry on a PostgreSQL server (libpq) that the stations of a depot share: the same
// rows as the SQLite store, with the database holding the guarantees itself (TPostgresSchema):
// one row per held number under a unique key, so that two stations cannot both hold one
// number even past this program's checks, and a history that no one changes or deletes.
//
// A write is one READ COMMITTED transaction. The holdings it reads are locked (FOR UPDATE,
// in key order) until it ends; a number no one holds is not, so when two stations insert the
// same free number at once the second insert waits for the first transaction and then fails
// on the unique key (TRegistryFault::taken), and TRegistry tries again and finds it held. A
// record is appended once by its id (ON CONFLICT (id) DO NOTHING): sent twice, stored once.
//
// A connection found lost outside a write (the server restarted, the network came back) is
// made again, once, before the operation fails; within a write the write fails
// (unreachable) and the server rolls it back. A commit whose answer was lost may have been
// made: for a claim that means numbers held for a pager that was not written, which the same
// pager keeps and `registry release` gives free.
//
//     TRegistryStatus status;
//     auto store = TPostgresStore::open(settings.server, "vorpager-cpg BENCH-2", status);
//     if (!store) { ... status.cause ... }
class TPostgresStore final : public TRegistryStore {
public:
    enum class TSchemaUse : uint8_t {
        expect, // a station: the database must hold this program's schema version
        bring,  // registry init: create or upgrade it
    };

    // Connects and checks (or brings) the schema; nullptr with the cause in `status`.
    static std::unique_ptr<TPostgresStore> open(const std::string& conninfo,
                                                const std::string& application,
                                                TRegistryStatus& status,
                                                TSchemaUse use = TSchemaUse::expect);
    ~TPostgresStore() override;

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

    // The stations' privileges to a role (TPostgresSchema::grant).
    bool grant(const std::string& role);
    // The schema version the database had when it was opened (0: none); it has
    // TPostgresSchema::knownVersion() now.
    int schemaVersionFound() const { return versionFound_; }
    TPgConnection& connection() { return *connection_; }

private:
    explicit TPostgresStore(std::unique_ptr<TPgConnection> connection);
    // Runs one operation; a TPgError becomes failure() and false. Outside a write, a lost
    // connection is made again and the operation tried once more.
    template <typename Operation>
    bool guarded(Operation&& operation);

    std::unique_ptr<TPgConnection> connection_;
    TRegistryStatus failure_;
    bool writing_ = false;
    int versionFound_ = 0;
};
