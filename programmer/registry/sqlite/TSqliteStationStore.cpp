/*
 * Keeps a station's leases and its outbox in SQLite tables, each row marked with the registry it
 * belongs to. Operations run inside guarded on the connection of the TSqliteStore held in file_,
 * and a thrown TSqliteError becomes false plus failure_. A slot is spread over one lease row per
 * number and put together again on reading; an outbox entry is one outbox row plus one
 * outbox_number row per number, joined by seq. Entries leave in seq order: firstQueued reads the
 * oldest and unqueue removes it. No operation starts a transaction, so several statements form one
 * step only between beginWrite and commit.
 */
#include "programmer/registry/sqlite/TSqliteStationStore.h"

#include "programmer/registry/sqlite/SqliteRecordColumns.h"
#include "programmer/registry/sqlite/TSqliteConnection.h"
#include "programmer/registry/sqlite/TSqliteStore.h"

#include <new>

namespace {

const char* const insertSlotRow =
    "INSERT INTO lease (slot, registry, run_id, position, kind, value, field, station, time, "
    "serial) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
// Ordering by position first keeps the rows of one slot next to each other, which slotsOfRun
// relies on to group them; each slot of a run therefore needs a position of its own.
const char* const selectRunSlots =
    "SELECT slot, run_id, position, kind, value, field, station, time, serial FROM lease "
    "WHERE registry = ?1 AND run_id = ?2 ORDER BY position, kind, value";
const char* const updateSlotSerial = "UPDATE lease SET serial = ?2 WHERE slot = ?1";
const char* const deleteSlot = "DELETE FROM lease WHERE slot = ?1";
const char* const deleteRun = "DELETE FROM lease WHERE registry = ?1 AND run_id = ?2";
// DISTINCT, because a slot has one row per number: two slots of three numbers each are six rows
// but count as 2.
const char* const countStationSlots =
    "SELECT count(DISTINCT slot) FROM lease WHERE registry = ?1 AND station = ?2";
const char* const deleteStation = "DELETE FROM lease WHERE registry = ?1 AND station = ?2";

// The record columns fill ?1 to ?25 and the registry comes after them as ?26; the kind is fixed in
// the statement, and seq is not given because queue takes it from the inserted row.
const char* const insertRecordEntry =
    "INSERT INTO outbox (" VP_HISTORY_COLUMNS ", registry, kind) VALUES (?1, ?2, ?3, ?4, ?5, "
    "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, "
    "?24, ?25, ?26, 'record')";
const char* const insertGiveBackEntry =
    "INSERT INTO outbox (registry, kind) VALUES (?1, 'giveBack')";
const char* const insertEntryNumber =
    "INSERT INTO outbox_number (seq, kind, value, field, before_serial, before_state, "
    "before_record_id, before_station, before_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
// The lowest seq is the entry queued first, so entries of one registry are handed out in the order
// they came.
const char* const selectFirstEntry =
    "SELECT " VP_HISTORY_COLUMNS ", seq, kind FROM outbox WHERE registry = ?1 "
    "ORDER BY seq LIMIT 1";
const char* const selectEntryNumbers =
    "SELECT kind, value, field, before_serial, before_state, before_record_id, before_station, "
    "before_time FROM outbox_number WHERE seq = ?1 ORDER BY kind, value";
const char* const deleteEntryNumbers = "DELETE FROM outbox_number WHERE seq = ?1";
const char* const deleteEntry = "DELETE FROM outbox WHERE seq = ?1";
const char* const countOurs = "SELECT count(*) FROM outbox WHERE registry = ?1";
const char* const countOthers = "SELECT count(*) FROM outbox WHERE registry <> ?1";

// Ends the running operation by throwing; guarded turns the throw into false. Being noreturn, it
// lets callers use the checked optionals right after the test.
[[noreturn]] void damagedRow(TSqliteConnection& connection, const char* table) {
    throw TSqliteError{TRegistryStatus::failure(TRegistryFault::damaged,
                                                connection.location() + ": a row of " + table +
                                                    " that this program cannot read")};
}

// The number of a row: its kind and value in columns `at` and at + 1, its field at + 2.
THeldNumber numberOf(TSqliteConnection& connection, const TSqliteQuery& q, int at,
                     const char* table) {
    // The three columns must stand together in this order: slotsOfRun passes 3 and reads columns
    // 3, 4 and 5, firstQueued passes 0 and reads 0, 1 and 2.
    const auto kind = kindFromName(q.text(at));
    const auto field = fieldFromName(q.text(at + 2));
    if (!kind || !field) {
        damagedRow(connection, table);
    }
    return {TNumberKey{*kind, q.text(at + 1)}, *field};
}

} // namespace

std::unique_ptr<TSqliteStationStore> TSqliteStationStore::open(const std::filesystem::path& file,
                                                               TRegistryStatus& status) {
    // Opening, schema and busy wait are those of TSqliteStore, which also fills in status when it
    // returns nullptr.
    auto store = TSqliteStore::open(file, status);
    if (!store) {
        return nullptr;
    }
    return std::unique_ptr<TSqliteStationStore>(new TSqliteStationStore(std::move(store)));
}

TSqliteStationStore::TSqliteStationStore(std::unique_ptr<TSqliteStore> file)
    : file_(std::move(file)) {}

// Defined here, where TSqliteStore is a complete type; the header only declares it, and the
// unique_ptr cannot destroy an incomplete type.
TSqliteStationStore::~TSqliteStationStore() = default;

std::string TSqliteStationStore::location() const {
    return file_->location();
}

// Runs one operation on the shared connection. failure_ is written only on an error and not reset
// on success, so it says something only after a call that returned false. Rows written before the
// error stay in the open transaction until rollback.
template <typename Operation>
bool TSqliteStationStore::guarded(Operation&& operation) {
    try {
        operation(file_->connection());
        return true;
    } catch (const TSqliteError& error) {
        failure_ = error.status;
    } catch (const std::bad_alloc&) {
        failure_ = TRegistryStatus::failure(TRegistryFault::failed, location() + ": out of memory");
    }
    return false;
}

bool TSqliteStationStore::beginWrite() {
    if (file_->beginWrite()) {
        return true;
    }
    // The transaction belongs to file_, which records its own failure; it is copied so that
    // failure() of this store reports it.
    failure_ = file_->failure();
    return false;
}

bool TSqliteStationStore::commit() {
    if (file_->commit()) {
        return true;
    }
    failure_ = file_->failure();
    return false;
}

void TSqliteStationStore::rollback() {
    file_->rollback();
}

bool TSqliteStationStore::addSlot(const std::string& registry, const TLeaseSlot& slot) {
    return guarded([&](TSqliteConnection& c) {
        // One row per number, with the slot's own data repeated in each. A slot without numbers
        // writes no row and so cannot be read back. Outside a transaction each row would be
        // committed alone, and an error midway would leave part of a slot.
        for (const THeldNumber& number : slot.numbers) {
            TSqliteQuery q = c.query(insertSlotRow);
            q.bind(1, slot.id);
            q.bind(2, registry);
            q.bind(3, slot.runId);
            q.bind(4, slot.position);
            q.bind(5, kindName(number.key.kind));
            q.bind(6, number.key.value);
            q.bind(7, fieldName(number.field));
            q.bind(8, slot.station);
            q.bind(9, registryTimeText(slot.time));
            q.bindOrNull(10, slot.serial);
            q.run();
        }
    });
}

bool TSqliteStationStore::slotsOfRun(const std::string& registry, const std::string& runId,
                                     std::vector<TLeaseSlot>& out) {
    out.clear();
    return guarded([&](TSqliteConnection& c) {
        out.clear();
        TSqliteQuery q = c.query(selectRunSlots);
        q.bind(1, registry);
        q.bind(2, runId);
        while (q.step()) {
            // A new id starts a new slot, and further rows with the same id only add their number.
            // Rows with ids a, a, b give two slots, the first with two numbers.
            if (out.empty() || out.back().id != q.text(0)) {
                TLeaseSlot slot;
                slot.id = q.text(0);
                slot.runId = q.text(1);
                slot.position = q.integer(2);
                slot.station = q.text(6);
                slot.serial = q.text(8);
                // The slot is added only after its time has parsed. A damaged row stops the
                // reading, and out may then hold the slots before it, so it is complete only when
                // true is returned.
                if (!parseRegistryTime(q.text(7), slot.time)) {
                    damagedRow(c, "lease");
                }
                out.push_back(std::move(slot));
            }
            out.back().numbers.push_back(numberOf(c, q, 3, "lease"));
        }
    });
}

// Changes every row of the slot at once, since the serial is repeated in each; slotsOfRun takes it
// from the first row it meets.
bool TSqliteStationStore::setSlotSerial(const std::string& slotId, const std::string& serial) {
    return guarded([&](TSqliteConnection& c) {
        TSqliteQuery q = c.query(updateSlotSerial);
        q.bind(1, slotId);
        q.bindOrNull(2, serial);
        q.run();
    });
}

bool TSqliteStationStore::dropSlot(const std::string& slotId) {
    return guarded([&](TSqliteConnection& c) {
        TSqliteQuery q = c.query(deleteSlot);
        q.bind(1, slotId);
        q.run();
    });
}

bool TSqliteStationStore::dropRun(const std::string& registry, const std::string& runId) {
    return guarded([&](TSqliteConnection& c) {
        TSqliteQuery q = c.query(deleteRun);
        q.bind(1, registry);
        q.bind(2, runId);
        q.run();
    });
}

bool TSqliteStationStore::dropStation(const std::string& registry, const std::string& station,
                                      int& slots) {
    slots = 0;
    return guarded([&](TSqliteConnection& c) {
        {
            // Counted before the delete, as no row is left to count afterwards. Both statements
            // belong in one transaction if the number is to match what was deleted.
            TSqliteQuery q = c.query(countStationSlots);
            q.bind(1, registry);
            q.bind(2, station);
            slots = q.step() ? static_cast<int>(q.integer(0)) : 0;
        }
        TSqliteQuery q = c.query(deleteStation);
        q.bind(1, registry);
        q.bind(2, station);
        q.run();
    });
}

bool TSqliteStationStore::queue(const std::string& registry, const TOutboxEntry& entry) {
    return guarded([&](TSqliteConnection& c) {
        if (entry.kind == TOutboxKind::record) {
            TSqliteQuery q = c.query(insertRecordEntry);
            bindRecordColumns(q, entry.record);
            // Parameters count from 1, so the first one after the record columns is historyColumns
            // + 1.
            q.bind(historyColumns + 1, registry);
            q.run();
        } else {
            TSqliteQuery q = c.query(insertGiveBackEntry);
            q.bind(1, registry);
            q.run();
        }
        // Read before the loop, because the inserts into outbox_number can change the connection's
        // last row id. This value ties the numbers to their entry.
        const int64_t seq = c.lastInsertRowid();
        for (const TClaimedNumber& number : entry.numbers) {
            TSqliteQuery q = c.query(insertEntryNumber);
            q.bind(1, seq);
            q.bind(2, kindName(number.number.key.kind));
            q.bind(3, number.number.key.value);
            q.bind(4, fieldName(number.number.field));
            // Without an earlier holding, parameters 5 to 9 stay unbound and SQLite stores NULL.
            // firstQueued tells the two cases apart by before_state, which is written whenever
            // there is an earlier holding.
            if (const auto& before = number.before) {
                q.bind(5, before->serial);
                q.bind(6, stateName(before->state));
                q.bindOrNull(7, before->recordId);
                q.bindOrNull(8, before->station);
                q.bind(9, registryTimeText(before->time));
            }
            q.run();
        }
    });
}

// Reads the oldest entry and leaves it in the queue until unqueue is called with its seq. An empty
// queue gives true with out empty, while false means the read failed.
bool TSqliteStationStore::firstQueued(const std::string& registry,
                                      std::optional<TOutboxEntry>& out) {
    out.reset();
    return guarded([&](TSqliteConnection& c) {
        out.reset();
        TOutboxEntry entry;
        {
            TSqliteQuery q = c.query(selectFirstEntry);
            q.bind(1, registry);
            if (!q.step()) {
                return;
            }
            // Result columns count from 0, so seq comes straight after the record columns at
            // historyColumns, and kind one further.
            entry.seq = q.integer(historyColumns);
            entry.kind = q.text(historyColumns + 1) == "record" ? TOutboxKind::record
                                                                : TOutboxKind::giveBack;
            if (entry.kind == TOutboxKind::record) {
                entry.record = recordOfColumns(c, q, "outbox");
            }
        }
        TSqliteQuery q = c.query(selectEntryNumbers);
        q.bind(1, entry.seq);
        while (q.step()) {
            TClaimedNumber number{numberOf(c, q, 0, "outbox_number"), std::nullopt};
            if (!q.isNull(4)) {
                THolding before;
                const auto state = stateFromName(q.text(4));
                if (!state || !parseRegistryTime(q.text(7), before.time)) {
                    damagedRow(c, "outbox_number");
                }
                // The table has no columns of their own for the earlier key and field, so both are
                // taken from the number.
                before.key = number.number.key;
                before.field = number.number.field;
                before.serial = q.text(3);
                before.state = *state;
                before.recordId = q.text(5);
                before.station = q.text(6);
                number.before = before;
            }
            entry.numbers.push_back(std::move(number));
        }
        // Handed over only when the entry and its numbers have all been read; a damaged row leaves
        // out empty instead of half filled.
        out = std::move(entry);
    });
}

bool TSqliteStationStore::unqueue(int64_t seq) {
    return guarded([&](TSqliteConnection& c) {
        // The numbers go first, so that no outbox_number row is left pointing to a seq that outbox
        // no longer has.
        for (const char* sql : {deleteEntryNumbers, deleteEntry}) {
            TSqliteQuery q = c.query(sql);
            q.bind(1, seq);
            q.run();
        }
    });
}

bool TSqliteStationStore::queuedCount(const std::string& registry, int& ours, int& others) {
    ours = 0;
    others = 0;
    return guarded([&](TSqliteConnection& c) {
        // Both statements take the registry as ?1: one counts the entries waiting for it, the
        // other those waiting for different registries in the same file.
        const auto count = [&](const char* sql) {
            TSqliteQuery q = c.query(sql);
            q.bind(1, registry);
            return q.step() ? static_cast<int>(q.integer(0)) : 0;
        };
        ours = count(countOurs);
        others = count(countOthers);
    });
}
