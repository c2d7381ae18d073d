/*
 * Gives the registry tests a PostgreSQL store behind the TTestStore interface. The constructor
 * brings the schema once, and each open() then connects to that same database, so several stores
 * in one test see each other's committed rows.
 */
#include "programmer/registry/postgres/TPostgresStore.h"
#include "tests/programmer/registry/TTestStore.h"
#include "tests/support/TTestDatabase.h"

namespace {

// A database of the test's own, with the registry's schema made as registry init makes it.
class TPostgresTestStore final : public TTestStore {
public:
    TPostgresTestStore() {
        if (database_.ready()) {
            TRegistryStatus status;
            // The store opened here is dropped at once; only whether it opened is kept, for
            // ready(), and the cause of a refusal for why().
            made_ = TPostgresStore::open(database_.conninfo(), "registry_tests", status,
                                         TPostgresStore::TSchemaUse::bring) != nullptr;
            why_ = status.cause;
        } else {
            why_ = database_.why();
        }
    }
    bool ready() const override { return made_; }
    std::string why() const override { return why_; }
    std::string kind() const override { return "postgres"; }
    std::unique_ptr<TRegistryStore> open(std::chrono::milliseconds /*busyWait*/,
                                         TRegistryStatus& status) override {
        return TPostgresStore::open(database_.conninfo(), "registry_tests", status);
    }
    std::string location() const override { return database_.conninfo(); }

private:
    TTestDatabase database_;
    bool made_ = false;
    std::string why_;
};

} // namespace

std::unique_ptr<TTestStore> makeTestStore() {
    return std::make_unique<TPostgresTestStore>();
}
