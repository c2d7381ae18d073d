#pragma once

#include "programmer/registry/TClaim.h"
#include "programmer/registry/TLeaseSlot.h"
#include "programmer/registry/TRegistryRecord.h"
#include "programmer/registry/TRegistryStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a station keeps for the central registry until the server takes it:
//   record    a history row, with the numbers of its claim and what held each before the
//             claim (the settle's changes of the held numbers); none for a failure that
//             never got to a claim
//   giveBack  leased slots given back at the end of a run: their rows, removed where the
//             server still holds them as this lease
enum class TOutboxKind : uint8_t { record, giveBack };

struct TOutboxEntry {
    int64_t seq = 0; // the order it was queued in
    TOutboxKind kind = TOutboxKind::record;
    TRegistryRecord record;              // record
    std::vector<TClaimedNumber> numbers; // record: the claim's; giveBack: the slots' rows
};

// The station's own state beside a central registry, kept in the station's file (the SQLite
// registry.sqlite beside its backups) so that it outlives the program: the slots its runs
// lease, and the outbox of what the server could not take yet. Every row names the central
// registry it is for (`registry`, its connection string), so that a station moved to another
// server never sends one server's rows to the other.
//
// Every operation answers true, or false with the cause in failure(). Writes happen inside
// beginWrite() and commit() (TStoreTransaction), all or nothing, so that a settle's record
// and the slot it used change together.
class TStationStore {
public:
    virtual ~TStationStore() = default;

    virtual std::string location() const = 0;
    virtual const TRegistryStatus& failure() const = 0;

    virtual bool beginWrite() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;

    virtual bool addSlot(const std::string& registry, const TLeaseSlot& slot) = 0;
    // The run's slots, in their order.
    virtual bool slotsOfRun(const std::string& registry, const std::string& runId,
                            std::vector<TLeaseSlot>& out) = 0;
    // The pager that took the slot; an empty serial makes it free again.
    virtual bool setSlotSerial(const std::string& slotId, const std::string& serial) = 0;
    virtual bool dropSlot(const std::string& slotId) = 0;
    virtual bool dropRun(const std::string& registry, const std::string& runId) = 0;
    // Every slot of the station's runs; `slots` says how many there were.
    virtual bool dropStation(const std::string& registry, const std::string& station,
                             int& slots) = 0;

    virtual bool queue(const std::string& registry, const TOutboxEntry& entry) = 0;
    // The oldest entry for that registry; none when its outbox is empty.
    virtual bool firstQueued(const std::string& registry, std::optional<TOutboxEntry>& out) = 0;
    virtual bool unqueue(int64_t seq) = 0;
    // The entries waiting for that registry, and for any other.
    virtual bool queuedCount(const std::string& registry, int& ours, int& others) = 0;
};
