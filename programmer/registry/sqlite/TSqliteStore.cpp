/*
 * Opens the registry's SQLite file and reads and writes its held numbers and its history. open
 * checks that the file is writable, turns on WAL and brings the schema up to date before a store
 * exists, so a store that is returned is ready for use. The operations run inside guarded, which
 * turns a TSqliteError into false plus failure_. Rows are converted by position alone: the bind
 * functions count parameters from 1, the reading functions count columns from 0, and both must
 * follow the column order in the statements. writing_ records an open transaction for rollback and
 * the destructor.
 */
#include "programmer/registry/sqlite/TSqliteStore.h"

#include "programmer/registry/sqlite/RegistryFile.h"
#include "programmer/registry/sqlite/TSqliteConnection.h"
#include "programmer/registry/sqlite/TSqliteSchema.h"

#include <chrono>
#include <new>
#include <sqlite3.h>
#include <thread>

namespace {

// The three selects of held list the same eight columns in the same order, because holdingOf reads
// them by position.
const char* const selectHolding =
    "SELECT kind, value, field, serial, state, record_id, station, time FROM held "
    "WHERE kind = ?1 AND value = ?2";
const char* const selectHoldingsOfSerial =
    "SELECT kind, value, field, serial, state, record_id, station, time FROM held "
    "WHERE serial = ?1 ORDER BY kind, value";
const char* const selectAllHoldings =
    "SELECT kind, value, field, serial, state, record_id, station, time FROM held "
    "ORDER BY kind, value";
const char* const insertHeld =
    "INSERT INTO held (kind, value, field, serial, state, record_id, station, time) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
// The parameters are numbered as in insertHeld, so bindHolding serves both. Kind and value only
// find the row; an update never changes the key.
const char* const updateHeld =
    "UPDATE held SET field = ?3, serial = ?4, state = ?5, record_id = ?6, station = ?7, "
    "time = ?8 WHERE kind = ?1 AND value = ?2";
const char* const deleteHeld = "DELETE FROM held WHERE kind = ?1 AND value = ?2";

// The order is a contract with bindRecord and recordOf: result stands 20th, so it is bound as 20
// and read as column 19. A column added here needs a placeholder in insertHistory and a line in
// both functions.
#define VP_HISTORY_COLUMNS                                                                         \
    "id, time, station, user_name, port, device, serial, software, inventory, code_a, "            \
    "phase_a, frame_a, code_b, frame_b, code_b_type, frequency, archive, image, backup, "          \
    "result, status, reused, run_id, program, program_version"

// A record whose id is already in the history is skipped without an error and the first row stays
// as it was, so the same record can be appended again after an uncertain outcome.
const char* const insertHistory =
    "INSERT INTO history (" VP_HISTORY_COLUMNS ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
    "?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25) "
    "ON CONFLICT (id) DO NOTHING";
// Each part of the match by its own index (a multi-index OR), then sorted: the rows of one
// pager are few however long the history.
const char* const selectHistory =
    "SELECT " VP_HISTORY_COLUMNS " FROM history WHERE serial = ?1 OR inventory = ?2 OR "
    "code_a = ?3 OR code_b = ?3 ORDER BY time DESC, seq DESC";
// Newest first; seq decides between records with the same time.
const char* const selectAllHistory =
    "SELECT " VP_HISTORY_COLUMNS " FROM history ORDER BY time DESC, seq DESC";

// Kind, field and state are stored as names, which holdingOf turns back with the matching FromName
// functions. Changing a name would make rows already stored unreadable.
void bindHolding(TSqliteQuery& query, const THolding& h) {
    query.bind(1, kindName(h.key.kind));
    query.bind(2, h.key.value);
    query.bind(3, fieldName(h.field));
    query.bind(4, h.serial);
    query.bind(5, stateName(h.state));
    query.bind(6, h.recordId);
    query.bind(7, h.station);
    query.bind(8, registryTimeText(h.time));
}

[[noreturn]] void damagedRow(TSqliteConnection& connection, const char* table) {
    throw TSqliteError{TRegistryStatus::failure(TRegistryFault::damaged,
                                                connection.location() + ": a row of " + table +
                                                    " that this program cannot read")};
}

// The names and the time are checked before any optional is used; one that cannot be read rejects
// the row as damaged rather than giving a holding with a guessed value.
THolding holdingOf(TSqliteConnection& connection, const TSqliteQuery& query) {
    THolding h;
    const auto kind = kindFromName(query.text(0));
    const auto field = fieldFromName(query.text(2));
    const auto state = stateFromName(query.text(4));
    if (!kind || !field || !state || !parseRegistryTime(query.text(7), h.time)) {
        damagedRow(connection, "held");
    }
    h.key = TNumberKey{*kind, query.text(1)};
    h.field = *field;
    h.serial = query.text(3);
    h.state = *state;
    h.recordId = query.text(5);
    h.station = query.text(6);
    return h;
}

// Appends without clearing, which lets holdings gather the rows of several queries in one list;
// the calling methods clear it first.
void collectHoldings(TSqliteConnection& connection, TSqliteQuery& query,
                     std::vector<THolding>& out) {
    while (query.step()) {
        out.push_back(holdingOf(connection, query));
    }
}

// Address 0 stands for no address and becomes empty text; addressOf turns text that does not parse
// back into 0.
std::string addressText(uint32_t address) {
    return address != 0 ? TNumberKey::address(address).value : std::string();
}

// A missing value leaves the parameter unbound, which SQLite stores as NULL. A value of 0 is bound
// as 0, so optionalOf can tell frame 0 from no frame.
void bindOptional(TSqliteQuery& q, int index, std::optional<uint16_t> value) {
    if (value) {
        q.bind(index, int64_t{*value});
    }
}

std::optional<uint16_t> optionalOf(const TSqliteQuery& q, int column) {
    return q.isNull(column) ? std::nullopt
                            : std::optional(static_cast<uint16_t>(q.integer(column)));
}

// Relies on a query with no earlier bindings: each parameter skipped here has to be NULL in the
// row.
void bindRecord(TSqliteQuery& q, const TRegistryRecord& r) {
    const TPagerNumbers& n = r.numbers;
    q.bind(1, r.id);
    q.bind(2, registryTimeText(r.time));
    q.bind(3, r.station);
    q.bind(4, r.user);
    q.bindOrNull(5, r.port);
    q.bindOrNull(6, r.device);
    q.bindOrNull(7, r.serial);
    // A negative version means none is known and is left NULL; recordOf gives it back as -1.
    // Version 0 is a real value and is stored.
    if (r.softwareVersion >= 0) {
        q.bind(8, int64_t{r.softwareVersion});
    }
    q.bindOrNull(9, n.inventory);
    q.bindOrNull(10, addressText(n.codeA));
    bindOptional(q, 11, n.phaseA);
    bindOptional(q, 12, n.frameA);
    // Without a second address all three of its columns stay NULL. With one, code_b_type is always
    // written, even when codeB is 0, and recordOf uses that column to tell whether there was a
    // second address.
    if (n.secondAddress) {
        q.bindOrNull(13, addressText(n.codeB));
        bindOptional(q, 14, n.frameB);
        q.bind(15, n.groupB ? "group" : "individual");
    }
    if (n.frequency != 0) {
        q.bind(16, n.frequency);
    }
    q.bindOrNull(17, r.archive);
    q.bindBlobOrNull(18, r.image);
    q.bindOrNull(19, r.backup);
    q.bind(20, resultName(r.result));
    q.bind(21, int64_t{r.status});
    q.bindOrNull(22, r.reused);
    q.bindOrNull(23, r.runId);
    q.bind(24, r.program);
    q.bind(25, r.programVersion);
}

uint32_t addressOf(const TSqliteQuery& q, int column) {
    return TNumberKey::parseAddress(q.text(column)).value_or(0);
}

// Only the result and the time can make a row damaged. Addresses that do not parse become 0, and
// the other columns are taken as they are.
TRegistryRecord recordOf(TSqliteConnection& connection, const TSqliteQuery& q) {
    TRegistryRecord r;
    const auto result = resultFromName(q.text(19));
    if (!result || !parseRegistryTime(q.text(1), r.time)) {
        damagedRow(connection, "history");
    }
    TPagerNumbers& n = r.numbers;
    r.id = q.text(0);
    r.station = q.text(2);
    r.user = q.text(3);
    r.port = q.text(4);
    r.device = q.text(5);
    r.serial = q.text(6);
    r.softwareVersion = q.isNull(7) ? -1 : static_cast<int>(q.integer(7));
    n.inventory = q.text(8);
    n.codeA = addressOf(q, 9);
    n.phaseA = optionalOf(q, 10);
    n.frameA = optionalOf(q, 11);
    // Taken from code_b_type, not from the address, so that a second address of 0 is still known
    // to be there.
    n.secondAddress = !q.isNull(14);
    n.codeB = addressOf(q, 12);
    n.frameB = optionalOf(q, 13);
    n.groupB = q.text(14) == "group";
    n.frequency = q.integer(15);
    r.archive = q.text(16);
    r.image = q.blob(17);
    r.backup = q.text(18);
    r.result = *result;
    r.status = static_cast<uint16_t>(q.integer(20));
    r.reused = q.text(21);
    r.runId = q.text(22);
    r.program = q.text(23);
    r.programVersion = q.text(24);
    return r;
}

// The file in WAL mode. While another program turns a new file to WAL, SQLite answers "busy"
// at once rather than through its busy wait, so the mode is asked for again, for as long as
// that wait would have lasted.
std::string walMode(TSqliteConnection& connection, std::chrono::milliseconds busyWait) {
    using namespace std::chrono_literals;
    // The deadline is set once for all attempts and tested only after a failure, so the mode is
    // asked for at least once even with a wait of zero.
    const auto until = std::chrono::steady_clock::now() + busyWait;
    for (;;) {
        try {
            return connection.single("PRAGMA journal_mode = WAL");
        } catch (const TSqliteError& error) {
            // Only busy is worth another attempt; any other error, or busy past the deadline, goes
            // on to open, which reports it in status.
            if (error.status.fault != TRegistryFault::busy ||
                std::chrono::steady_clock::now() >= until) {
                throw;
            }
        }
        std::this_thread::sleep_for(2ms);
    }
}

} // namespace

std::unique_ptr<TSqliteStore> TSqliteStore::open(const std::filesystem::path& file,
                                                 TRegistryStatus& status,
                                                 std::chrono::milliseconds busyWait) {
    std::filesystem::path target;
    // target is the path to connect to, while the messages below name the file the caller asked
    // for.
    if (!prepareRegistryFile(file, target, status)) {
        return nullptr;
    }
    try {
        auto connection = std::make_unique<TSqliteConnection>(target, busyWait);
        // SQLite opens a file it may not write read-only without a word.
        if (sqlite3_db_readonly(connection->handle(), "main") == 1) {
            status = TRegistryStatus::failure(
                TRegistryFault::readOnly,
                file.string() + ": the registry cannot be written (a read-only file system)");
            return nullptr;
        }
        // Before any table is read: a file that is no database fails here.
        if (walMode(*connection, busyWait) != "wal") {
            // When SQLite cannot switch, it answers with the mode still in force instead of an
            // error, so the answer has to be compared.
            status = TRegistryStatus::failure(
                TRegistryFault::cannotOpen,
                file.string() + ": the file system cannot hold the registry's write-ahead log");
            return nullptr;
        }
        // SQLite keeps this setting per connection and not in the file, so it is made at each
        // opening, before the schema work writes anything.
        connection->exec("PRAGMA synchronous = FULL");
        // Must come before the connection is moved into the store, as the pointer is empty
        // afterwards.
        const int found = TSqliteSchema::bring(*connection);
        auto store = std::unique_ptr<TSqliteStore>(new TSqliteStore(std::move(connection)));
        store->versionFound_ = found;
        return store;
    } catch (const TSqliteError& error) {
        // There is no store yet to hold a failure, so the cause goes to the caller's status.
        status = error.status;
    } catch (const std::bad_alloc&) {
        status =
            TRegistryStatus::failure(TRegistryFault::failed, file.string() + ": out of memory");
    }
    return nullptr;
}

TSqliteStore::TSqliteStore(std::unique_ptr<TSqliteConnection> connection)
    : connection_(std::move(connection)) {}

// A transaction left open is undone, not committed. This runs while connection_ still exists,
// since members are destroyed after the destructor's body.
TSqliteStore::~TSqliteStore() {
    if (writing_) {
        rollback();
    }
}

std::string TSqliteStore::location() const {
    return connection_->location();
}

// failure_ keeps the last error and is not cleared on success, so it is to be read only after a
// false.
template <typename Operation>
bool TSqliteStore::guarded(Operation&& operation) {
    try {
        operation();
        return true;
    } catch (const TSqliteError& error) {
        failure_ = error.status;
    } catch (const std::bad_alloc&) {
        failure_ = TRegistryStatus::failure(TRegistryFault::failed, location() + ": out of memory");
    }
    return false;
}

bool TSqliteStore::beginWrite() {
    return guarded([&] {
        // IMMEDIATE takes the write lock now, waiting for another writer, so that what the
        // claim reads cannot change before it writes.
        connection_->query("BEGIN IMMEDIATE").run();
        // Set only once BEGIN has succeeded, so a failed start leaves nothing to roll back. SQLite
        // has no nested BEGIN: a second beginWrite fails and the first transaction stays open.
        writing_ = true;
    });
}

bool TSqliteStore::commit() {
    return guarded([&] {
        connection_->query("COMMIT").run();
        // Not reached when COMMIT throws: writing_ stays true, and rollback or the destructor can
        // still end the transaction.
        writing_ = false;
    });
}

void TSqliteStore::rollback() {
    if (!writing_) {
        return;
    }
    // Cleared before the statement runs, so that a failed ROLLBACK is not tried again by the
    // destructor.
    writing_ = false;
    try {
        connection_->query("ROLLBACK").run();
    } catch (const TSqliteError&) {
        // SQLite has ended a transaction that failed on a full disk or an I/O error already.
    }
}

bool TSqliteStore::holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out) {
    out.clear();
    return guarded([&] {
        // Keys that are not held add nothing, so out does not line up with keys by index: of three
        // keys with only the second held, out has one entry. A key given twice is looked up twice.
        for (const TNumberKey& key : keys) {
            TSqliteQuery query = connection_->query(selectHolding);
            query.bind(1, kindName(key.kind));
            query.bind(2, key.value);
            collectHoldings(*connection_, query, out);
        }
    });
}

bool TSqliteStore::holdingsOfSerial(const std::string& serial, std::vector<THolding>& out) {
    out.clear();
    return guarded([&] {
        TSqliteQuery query = connection_->query(selectHoldingsOfSerial);
        query.bind(1, serial);
        collectHoldings(*connection_, query, out);
    });
}

bool TSqliteStore::allHoldings(std::vector<THolding>& out) {
    out.clear();
    return guarded([&] {
        TSqliteQuery query = connection_->query(selectAllHoldings);
        collectHoldings(*connection_, query, out);
    });
}

// A plain INSERT with no conflict clause: a number already held is refused by the unique key and
// gives false, and the existing holding is not overwritten.
bool TSqliteStore::insertHolding(const THolding& holding) {
    return guarded([&] {
        TSqliteQuery query = connection_->query(insertHeld);
        bindHolding(query, holding);
        query.run();
    });
}

// For a number that is not held the UPDATE matches no row, which SQLite does not count as an
// error; the holding is not created.
bool TSqliteStore::updateHolding(const THolding& holding) {
    return guarded([&] {
        TSqliteQuery query = connection_->query(updateHeld);
        bindHolding(query, holding);
        query.run();
    });
}

bool TSqliteStore::deleteHolding(const TNumberKey& key) {
    return guarded([&] {
        TSqliteQuery query = connection_->query(deleteHeld);
        query.bind(1, kindName(key.kind));
        query.bind(2, key.value);
        query.run();
    });
}

bool TSqliteStore::appendHistory(const TRegistryRecord& record) {
    return guarded([&] {
        TSqliteQuery query = connection_->query(insertHistory);
        bindRecord(query, record);
        query.run();
    });
}

bool TSqliteStore::history(const THistoryQuery& match, std::vector<TRegistryRecord>& out) {
    out.clear();
    return guarded([&] {
        TSqliteQuery query = connection_->query(match.all() ? selectAllHistory : selectHistory);
        // The statement for the whole history has no parameters, so nothing may be bound to it.
        if (!match.all()) {
            query.bindOrNull(1, match.serial);
            query.bindOrNull(2, match.inventory);
            // One address is compared with both code_a and code_b through ?3. A comparison with
            // NULL is never true in SQL, so a part bound as NULL finds no rows, not even those
            // where the column is NULL.
            query.bindOrNull(3, match.address);
        }
        while (query.step()) {
            // A damaged row ends the reading with false, and out then holds only the records
            // before it.
            out.push_back(recordOf(*connection_, query));
        }
    });
}
