#pragma once

#include "programmer/registry/TStationStore.h"

#include <filesystem>
#include <memory>

class TSqliteStore;

// A station's own state beside a registry server, in the station's SQLite file (the
// registry.sqlite beside its backups, made and brought up to date as the file registry is):
// the lease and outbox tables of TSqliteSchema's version 2. The file's own held numbers and
// history, its registry when the station has no server, are left alone.
//
//     TRegistryStatus status;
//     auto station = TSqliteStationStore::open(settings.file, status);
class TSqliteStationStore final : public TStationStore {
public:
    static std::unique_ptr<TSqliteStationStore> open(const std::filesystem::path& file,
                                                     TRegistryStatus& status);
    ~TSqliteStationStore() override;

    std::string location() const override;
    const TRegistryStatus& failure() const override { return failure_; }

    bool beginWrite() override;
    bool commit() override;
    void rollback() override;

    bool addSlot(const std::string& registry, const TLeaseSlot& slot) override;
    bool slotsOfRun(const std::string& registry, const std::string& runId,
                    std::vector<TLeaseSlot>& out) override;
    bool setSlotSerial(const std::string& slotId, const std::string& serial) override;
    bool dropSlot(const std::string& slotId) override;
    bool dropRun(const std::string& registry, const std::string& runId) override;
    bool dropStation(const std::string& registry, const std::string& station, int& slots) override;

    bool queue(const std::string& registry, const TOutboxEntry& entry) override;
    bool firstQueued(const std::string& registry, std::optional<TOutboxEntry>& out) override;
    bool unqueue(int64_t seq) override;
    bool queuedCount(const std::string& registry, int& ours, int& others) override;

private:
    explicit TSqliteStationStore(std::unique_ptr<TSqliteStore> file);
    template <typename Operation>
    bool guarded(Operation&& operation);

    std::unique_ptr<TSqliteStore> file_;
    TRegistryStatus failure_;
};
