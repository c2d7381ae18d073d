/*
 * Gives the registry tests a SQLite store in a temporary folder of its own; they reach it through
 * makeTestStore() and TTestStore, without naming the kind.
 */
#include "programmer/registry/sqlite/TSqliteStore.h"
#include "tests/programmer/registry/TTestStore.h"
#include "tests/support/TTempDir.h"

namespace {

class TSqliteTestStore final : public TTestStore {
public:
    bool ready() const override { return !dir_.path().empty(); }
    std::string why() const override { return "no temporary folder"; }
    std::string kind() const override { return "sqlite"; }
    std::unique_ptr<TRegistryStore> open(std::chrono::milliseconds busyWait,
                                         TRegistryStatus& status) override {
        return TSqliteStore::open(file_, status, busyWait);
    }
    std::string location() const override { return file_.string(); }

private:
    // Has to stand before file_, which is built from its path: members are initialised in the
    // order of declaration.
    TTempDir dir_{"vp-registry"};
    std::filesystem::path file_ = dir_.path() / "registry.sqlite";
};

} // namespace

std::unique_ptr<TTestStore> makeTestStore() {
    return std::make_unique<TSqliteTestStore>();
}
