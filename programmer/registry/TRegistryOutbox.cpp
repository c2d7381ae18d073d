// TRegistry's outbox: what the station did while the server could not be reached, kept in
// its own file and sent when the server answers again.
#include "programmer/registry/RegistryWrites.h"
#include "programmer/registry/TRegistry.h"
#include "programmer/registry/TStoreTransaction.h"

using namespace registryWrites;

TRegistryStatus TRegistry::queueRecord(const TClaim* claim, const TRegistryRecord& record,
                                       TSettleKind kind) {
    // station() may answer null, with the reason then taken from stationFailure_; nothing has been
    // written by that point, so the record is not queued and the caller must be told.
    TStationStore* file = station();
    if (file == nullptr) {
        return TRegistryStatus::failure(TRegistryFault::failed,
                                        "the record cannot be kept for the server: " +
                                            stationFailure_.cause);
    }
    TOutboxEntry entry;
    entry.kind = TOutboxKind::record;
    entry.record = record;
    if (claim != nullptr) {
        entry.numbers = claim->held;
    }
    // The record and the slot's new state together: a station killed after this has both.
    TStoreTransaction write(*file);
    // The chain stops at the first step that fails, so commit is reached only when the entry is
    // queued and, for a claim with a slot, afterSettle succeeded too.
    if (!write.begun() || !file->queue(registryKey_, entry) ||
        (claim != nullptr && !claim->slot.empty() && !afterSettle(*claim, kind)) ||
        !write.commit()) {
        return file->failure();
    }
    queued_ = true;
    return {};
}

TRegistryStatus TRegistry::sync(TSyncReport& report) {
    report = {};
    if (station() == nullptr) {
        // A fault of none would make the status read as ok(), so it becomes failed here.
        return TRegistryStatus::failure(
            stationFailure_.fault == TRegistryFault::none ? TRegistryFault::failed
                                                          : stationFailure_.fault,
            "the station's outbox cannot be read: " + stationFailure_.cause);
    }
    return sendQueued(&report);
}

// Sends the entries one at a time: firstQueued, trySend, then unqueue. An entry that cannot be
// sent ends the loop and stays queued, with those behind it.
TRegistryStatus TRegistry::sendQueued(TSyncReport* report) {
    TStationStore* file = station();
    if (file == nullptr) {
        return {}; // nothing can have been kept
    }
    for (;;) {
        std::optional<TOutboxEntry> entry;
        if (!file->firstQueued(registryKey_, entry)) {
            return file->failure();
        }
        if (!entry) {
            break;
        }
        std::vector<std::string> notes;
        // The lambda may run more than once; clearing the notes keeps those of an abandoned
        // attempt out of the report.
        const TRegistryStatus sent = retried([&] {
            notes.clear();
            return trySend(*entry, &notes);
        });
        if (!sent.ok()) {
            return sent;
        }
        // Killed before this, the station sends the entry again: the server keeps it once.
        TStoreTransaction write(*file);
        if (!write.begun() || !file->unqueue(entry->seq) || !write.commit()) {
            return file->failure();
        }
        if (report != nullptr) {
            ++report->sent;
            report->notes.insert(report->notes.end(), notes.begin(), notes.end());
        }
    }
    if (report != nullptr) {
        int ours = 0;
        // waitingElsewhere is filled only after the queue has drained; an earlier return leaves it
        // as sync reset it.
        if (!file->queuedCount(registryKey_, ours, report->waitingElsewhere)) {
            return file->failure();
        }
    }
    return {};
}

// A giveBack entry passes on only numbers with an earlier holding: of three numbers, one without
// `before`, two rows go out.
TRegistryStatus TRegistry::trySend(const TOutboxEntry& entry, std::vector<std::string>* notes) {
    if (entry.kind == TOutboxKind::giveBack) {
        std::vector<THolding> rows;
        for (const TClaimedNumber& number : entry.numbers) {
            if (number.before) {
                rows.push_back(*number.before);
            }
        }
        return tryGiveBack(rows);
    }
    // The claim is rebuilt from what queueRecord stored; its slot is not set here.
    TClaim claim;
    claim.id = entry.record.id;
    claim.serial = entry.record.serial;
    claim.numbers = entry.record.numbers;
    claim.held = entry.numbers;
    return trySettle(claim, entry.record, true, notes);
}
