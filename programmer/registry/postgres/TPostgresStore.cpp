/*
 * Reads and writes the registry's rows on a PostgreSQL server. The SQL stands at the top; the
 * helpers after it turn holdings and records into numbered parameters and rows back into them, by
 * position, so SQL and helpers must change together. The operations hand a lambda to guarded(),
 * which turns exceptions into failure() and false. writing_ ties them together: beginWrite() sets
 * it, commit() and rollback() clear it, and while it is set, reads by key or serial lock their
 * rows and nothing is tried twice.
 */
#include "programmer/registry/postgres/TPostgresStore.h"

#include "programmer/registry/postgres/TPgConnection.h"
#include "programmer/registry/postgres/TPostgresSchema.h"

#include <new>

namespace {

// Times go in and out as milliseconds since 1970 (UTC), whatever the session's time zone.
#define VP_TIME_IN(n) "'epoch'::timestamptz + $" #n "::bigint * interval '1 millisecond'"
// The column can hold microseconds, so round() makes whole milliseconds: 1.2346 s after the epoch
// comes out as 1235. ORDER BY time in the history queries still sorts by the column itself.
#define VP_TIME_OUT "round(extract(epoch FROM time) * 1000)::bigint"
// collectHoldings() reads these by position, from 0 for kind to 7 for the time.
#define VP_HELD_COLUMNS "kind, value, field, serial, state, record_id, station, " VP_TIME_OUT

// The holdings of the keys (two arrays: kinds and values), in key order; a write locks them
// in that order, so that two writes never wait for each other in a circle.
const char* const selectHoldings = "SELECT " VP_HELD_COLUMNS " FROM held WHERE (kind, value) IN "
                                   "(SELECT * FROM unnest($1::text[], $2::text[])) "
                                   "ORDER BY kind, value";
// Used only while a write is open: outside a transaction the locks would be gone as soon as the
// statement ended.
const char* const lockHoldings = "SELECT " VP_HELD_COLUMNS " FROM held WHERE (kind, value) IN "
                                 "(SELECT * FROM unnest($1::text[], $2::text[])) "
                                 "ORDER BY kind, value FOR UPDATE";
const char* const selectHoldingsOfSerial =
    "SELECT " VP_HELD_COLUMNS " FROM held WHERE serial = $1 ORDER BY kind, value";
// The same order as in lockHoldings, so that a write locking by serial and one locking by key do
// not block each other crosswise.
const char* const lockHoldingsOfSerial =
    "SELECT " VP_HELD_COLUMNS " FROM held WHERE serial = $1 ORDER BY kind, value FOR UPDATE";
const char* const selectAllHoldings = "SELECT " VP_HELD_COLUMNS " FROM held ORDER BY kind, value";
const char* const insertHeld =
    "INSERT INTO held (kind, value, field, serial, state, record_id, station, time) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, " VP_TIME_IN(8) ")";
// The parameters are numbered as in insertHeld, so that holdingParams() serves both; $1 and $2,
// the key, only find the row. To the server a key without a row is an update of no rows, not an
// error.
const char* const updateHeld =
    "UPDATE held SET field = $3, serial = $4, state = $5, "
    "record_id = $6, station = $7, time = " VP_TIME_IN(8) " WHERE kind = $1 AND value = $2";
const char* const deleteHeld = "DELETE FROM held WHERE kind = $1 AND value = $2";

// 25 columns, in the order in which recordParams() adds its parameters. seq is left out because
// the server numbers the rows itself.
#define VP_HISTORY_COLUMNS                                                                         \
    "id, time, station, user_name, port, device, serial, software, inventory, code_a, "            \
    "phase_a, frame_a, code_b, frame_b, code_b_type, frequency, archive, image, backup, "          \
    "result, status, reused, run_id, program, program_version"
// The same columns in the same order, with the time as milliseconds; recordOf() counts them from
// 0.
#define VP_HISTORY_OUT                                                                             \
    "id, " VP_TIME_OUT ", station, user_name, port, device, serial, software, inventory, "         \
    "code_a, phase_a, frame_a, code_b, frame_b, code_b_type, frequency, archive, image, "          \
    "backup, result, status, reused, run_id, program, program_version"

// Only a repeated id is passed over; a row that breaks a CHECK still fails.
const char* const insertHistory =
    "INSERT INTO history (" VP_HISTORY_COLUMNS ") VALUES ($1, " VP_TIME_IN(
        2) ", $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, "
           "$20, $21, $22, $23, $24, $25) ON CONFLICT (id) DO NOTHING";
// Each part of the match by its own index (a bitmap OR), then sorted: the rows of one pager
// are few however long the history.
const char* const selectHistory =
    "SELECT " VP_HISTORY_OUT " FROM history WHERE serial = $1 OR inventory = $2 OR "
    "code_a = $3 OR code_b = $3 ORDER BY time DESC, seq DESC";
// seq decides between rows of the same time: the one numbered later comes first.
const char* const selectAllHistory =
    "SELECT " VP_HISTORY_OUT " FROM history ORDER BY time DESC, seq DESC";

// The bare count goes out as milliseconds, so TRegistryTime must tick in milliseconds.
int64_t millisecondsOf(TRegistryTime time) {
    return time.time_since_epoch().count();
}

TRegistryTime timeOf(int64_t milliseconds) {
    return TRegistryTime(std::chrono::milliseconds(milliseconds));
}

// The order of the calls is the numbering: the first is $1, the last $8.
TPgParams holdingParams(const THolding& h) {
    TPgParams p;
    p.text(kindName(h.key.kind))
        .text(h.key.value)
        .text(fieldName(h.field))
        .text(h.serial)
        .text(stateName(h.state))
        .text(h.recordId)
        .text(h.station)
        .number(millisecondsOf(h.time));
    return p;
}

TPgParams keyParams(const TNumberKey& key) {
    TPgParams p;
    p.text(kindName(key.kind)).text(key.value);
    return p;
}

// Does not return, so callers may dereference the optionals they have just tested.
[[noreturn]] void damagedRow(const TPgConnection& connection, const char* table) {
    throw TPgError{TRegistryStatus::failure(TRegistryFault::damaged,
                                            connection.location() + ": a row of " + table +
                                                " that this program cannot read")};
}

// Appends without clearing. An unreadable row throws with the rows before it already in `out`, so
// the list is complete only when the operation returned true.
void collectHoldings(const TPgConnection& connection, const TPgRows& rows,
                     std::vector<THolding>& out) {
    for (int i = 0; i < rows.size(); ++i) {
        THolding h;
        const auto kind = kindFromName(rows.text(i, 0));
        const auto field = fieldFromName(rows.text(i, 2));
        const auto state = stateFromName(rows.text(i, 4));
        if (!kind || !field || !state) {
            damagedRow(connection, "held");
        }
        h.key = TNumberKey{*kind, rows.text(i, 1)};
        h.field = *field;
        h.serial = rows.text(i, 3);
        h.state = *state;
        h.recordId = rows.text(i, 5);
        h.station = rows.text(i, 6);
        h.time = timeOf(rows.integer(i, 7));
        out.push_back(std::move(h));
    }
}

std::string addressText(uint32_t address) {
    return address != 0 ? TNumberKey::address(address).value : std::string();
}

// Keeps 0 apart from no value: 0 goes out as a number, a missing value as NULL, and optionalOf()
// reads them back the same way.
void optional(TPgParams& p, std::optional<uint16_t> value) {
    if (value) {
        p.number(*value);
    } else {
        p.null();
    }
}

std::optional<uint16_t> optionalOf(const TPgRows& rows, int row, int column) {
    return rows.isNull(row, column)
               ? std::nullopt
               : std::optional(static_cast<uint16_t>(rows.integer(row, column)));
}

// Both branches of each `if` add the same number of parameters. Leaving one out instead of sending
// NULL would shift the rest: without the NULL for the software version, the inventory number would
// land in $8.
TPgParams recordParams(const TRegistryRecord& r) {
    const TPagerNumbers& n = r.numbers;
    TPgParams p;
    p.text(r.id)
        .number(millisecondsOf(r.time))
        .text(r.station)
        .text(r.user)
        .textOrNull(r.port)
        .textOrNull(r.device)
        .textOrNull(r.serial);
    // 0 is kept as a version; a negative one is stored as NULL and comes back as -1.
    if (r.softwareVersion >= 0) {
        p.number(r.softwareVersion);
    } else {
        p.null();
    }
    p.textOrNull(n.inventory).textOrNull(addressText(n.codeA));
    optional(p, n.phaseA);
    optional(p, n.frameA);
    // The type column also records that there is a second address at all: recordOf() takes NULL
    // there as none. It is therefore written even when codeB is 0.
    if (n.secondAddress) {
        p.textOrNull(addressText(n.codeB));
        optional(p, n.frameB);
        p.text(n.groupB ? "group" : "individual");
    } else {
        p.null().null().null();
    }
    if (n.frequency != 0) {
        p.number(n.frequency);
    } else {
        p.null();
    }
    p.textOrNull(r.archive)
        .bytesOrNull(r.image)
        .textOrNull(r.backup)
        .text(resultName(r.result))
        .number(r.status)
        .textOrNull(r.reused)
        .textOrNull(r.runId)
        .text(r.program)
        .text(r.programVersion);
    return p;
}

// A column's position is one less than its parameter's number in recordParams(): the result is $20
// there and 19 here.
TRegistryRecord recordOf(const TPgConnection& connection, const TPgRows& q, int i) {
    TRegistryRecord r;
    const auto result = resultFromName(q.text(i, 19));
    // One unknown result fails the whole query; the row is not skipped.
    if (!result) {
        damagedRow(connection, "history");
    }
    TPagerNumbers& n = r.numbers;
    r.id = q.text(i, 0);
    r.time = timeOf(q.integer(i, 1));
    r.station = q.text(i, 2);
    r.user = q.text(i, 3);
    r.port = q.text(i, 4);
    r.device = q.text(i, 5);
    r.serial = q.text(i, 6);
    r.softwareVersion = q.isNull(i, 7) ? -1 : static_cast<int>(q.integer(i, 7));
    n.inventory = q.text(i, 8);
    // 0 stands for no address, and a text that parseAddress() does not take ends up as 0 as well.
    n.codeA = TNumberKey::parseAddress(q.text(i, 9)).value_or(0);
    n.phaseA = optionalOf(q, i, 10);
    n.frameA = optionalOf(q, i, 11);
    n.secondAddress = !q.isNull(i, 14);
    n.codeB = TNumberKey::parseAddress(q.text(i, 12)).value_or(0);
    n.frameB = optionalOf(q, i, 13);
    n.groupB = q.text(i, 14) == "group";
    n.frequency = q.integer(i, 15);
    r.archive = q.text(i, 16);
    r.image = q.bytes(i, 17);
    r.backup = q.text(i, 18);
    r.result = *result;
    r.status = static_cast<uint16_t>(q.integer(i, 20));
    r.reused = q.text(i, 21);
    r.runId = q.text(i, 22);
    r.program = q.text(i, 23);
    r.programVersion = q.text(i, 24);
    return r;
}

} // namespace

// `status` is written only on failure, so the caller has to go by the pointer.
std::unique_ptr<TPostgresStore> TPostgresStore::open(const std::string& conninfo,
                                                     const std::string& application,
                                                     TRegistryStatus& status, TSchemaUse use) {
    try {
        auto connection = std::make_unique<TPgConnection>(conninfo, application);
        int found = 0;
        if (use == TSchemaUse::bring) {
            // The version from before the upgrade: 1 for a database that has just been brought to
            // 2. In the other branch it is also the version the database has now.
            found = TPostgresSchema::bring(*connection);
        } else {
            found = TPostgresSchema::version(*connection);
            TPostgresSchema::expect(*connection, found);
        }
        // make_unique cannot reach the private constructor.
        auto store = std::unique_ptr<TPostgresStore>(new TPostgresStore(std::move(connection)));
        store->versionFound_ = found;
        return store;
    } catch (const TPgError& error) {
        status = error.status;
    } catch (const std::bad_alloc&) {
        status = TRegistryStatus::failure(TRegistryFault::failed, "the registry server: out of "
                                                                  "memory");
    }
    return nullptr;
}

TPostgresStore::TPostgresStore(std::unique_ptr<TPgConnection> connection)
    : connection_(std::move(connection)) {}

TPostgresStore::~TPostgresStore() {
    // The body runs before the members are destroyed, so the connection is still there for the
    // ROLLBACK.
    if (writing_) {
        rollback();
    }
}

std::string TPostgresStore::location() const {
    return connection_->location();
}

// The inner try decides whether to run the operation again, the outer one turns what is left into
// failure_. As an operation may run twice, it must be able to start over: those that read clear
// `out` inside the lambda for this.
template <typename Operation>
bool TPostgresStore::guarded(Operation&& operation) {
    // Taken before the operation runs, since beginWrite() and commit() change writing_ inside it:
    // a commit that fails after clearing it is still not repeated.
    const bool fresh = !writing_;
    try {
        try {
            // Not within a write: a new connection knows nothing of the transaction, and the
            // statements still to come would each commit on their own.
            if (fresh && connection_->lost()) {
                connection_->reconnect();
            }
            operation();
            return true;
        } catch (const TPgError&) {
            // Nothing was done on a connection that broke outside a write.
            if (!fresh || !connection_->lost()) {
                // On a live connection the server has given its answer, and running the same
                // statement again is no cure.
                throw;
            }
            // A throw from here on passes the inner handler by, so there is no third try.
            connection_->reconnect();
            operation();
            return true;
        }
    } catch (const TPgError& error) {
        // Success does not clear failure_: it tells something only right after a false.
        failure_ = error.status;
    } catch (const std::bad_alloc&) {
        failure_ = TRegistryStatus::failure(TRegistryFault::failed, location() + ": out of memory");
    }
    return false;
}

bool TPostgresStore::beginWrite() {
    return guarded([&] {
        // The level is named so that the server's configured default does not matter. Each
        // statement sees what others have committed by then, so a read that waited for a lock gets
        // the row as the other write left it.
        connection_->exec("BEGIN ISOLATION LEVEL READ COMMITTED", "beginning a write");
        // Set only once BEGIN has worked: a failed begin leaves no write to roll back.
        writing_ = true;
    });
}

bool TPostgresStore::commit() {
    return guarded([&] {
        const std::string done = connection_->exec("COMMIT", "committing");
        // Whatever the answer, the transaction is over, so this comes before the check. When exec
        // throws, writing_ stays true and rollback() is still due.
        writing_ = false;
        // COMMIT is no error in a transaction in which a statement failed: the server rolls back
        // and answers ROLLBACK, which only this comparison shows.
        if (done != "COMMIT") {
            throw TPgError{TRegistryStatus::failure(
                TRegistryFault::failed,
                location() + ": the server rolled the write back instead of committing it")};
        }
    });
}

void TPostgresStore::rollback() {
    if (!writing_) {
        return;
    }
    // Cleared first, so that even after a failed ROLLBACK the store is outside a write and the
    // next operation may reconnect.
    writing_ = false;
    if (connection_->lost()) {
        return; // the server rolled it back when the connection broke
    }
    try {
        connection_->exec("ROLLBACK");
    } catch (const TPgError&) {
        // Lost on the way: the server rolls it back on its own.
    }
}

bool TPostgresStore::holdings(const std::vector<TNumberKey>& keys, std::vector<THolding>& out) {
    out.clear();
    // Without keys nothing is sent to the server, and the empty list is a success.
    if (keys.empty()) {
        return true;
    }
    return guarded([&] {
        // A first run may have left rows here before the connection broke. The clear outside
        // covers the case that the lambda is not reached at all.
        out.clear();
        std::vector<std::string> kinds;
        std::vector<std::string> values;
        // The arrays run in step: unnest pairs the first kind with the first value, and so on. A
        // key given twice yields its row once and a key no one holds yields none, so `out` cannot
        // be matched to `keys` by index.
        for (const TNumberKey& key : keys) {
            kinds.emplace_back(kindName(key.kind));
            values.push_back(key.value);
        }
        TPgParams params;
        params.textArray(kinds).textArray(values);
        collectHoldings(*connection_,
                        connection_->query(writing_ ? lockHoldings : selectHoldings, params), out);
    });
}

bool TPostgresStore::holdingsOfSerial(const std::string& serial, std::vector<THolding>& out) {
    out.clear();
    return guarded([&] {
        out.clear();
        TPgParams params;
        params.text(serial);
        collectHoldings(
            *connection_,
            connection_->query(writing_ ? lockHoldingsOfSerial : selectHoldingsOfSerial, params),
            out);
    });
}

// Takes no locks, even within a write: the rows may change as soon as they are read.
bool TPostgresStore::allHoldings(std::vector<THolding>& out) {
    out.clear();
    return guarded([&] {
        out.clear();
        collectHoldings(*connection_, connection_->query(selectAllHoldings), out);
    });
}

bool TPostgresStore::insertHolding(const THolding& holding) {
    // When this fails within a write, the server refuses every further statement of the
    // transaction until rollback().
    return guarded([&] { connection_->query(insertHeld, holdingParams(holding)); });
}

bool TPostgresStore::updateHolding(const THolding& holding) {
    return guarded([&] { connection_->query(updateHeld, holdingParams(holding)); });
}

bool TPostgresStore::deleteHolding(const TNumberKey& key) {
    // A key without a row deletes nothing and is no error to the server.
    return guarded([&] { connection_->query(deleteHeld, keyParams(key)); });
}

// Within a write the record is stored together with the changes to the holdings or not at all;
// outside one it commits on its own.
bool TPostgresStore::appendHistory(const TRegistryRecord& record) {
    return guarded([&] { connection_->query(insertHistory, recordParams(record)); });
}

bool TPostgresStore::history(const THistoryQuery& match, std::vector<TRegistryRecord>& out) {
    out.clear();
    return guarded([&] {
        out.clear();
        TPgParams params;
        // selectAllHistory has no parameters, and the server refuses a statement sent with more
        // than it uses. In the other query a criterion sent as NULL matches no row, so only those
        // given count.
        if (!match.all()) {
            params.textOrNull(match.serial).textOrNull(match.inventory).textOrNull(match.address);
        }
        const TPgRows rows =
            connection_->query(match.all() ? selectAllHistory : selectHistory, params);
        for (int i = 0; i < rows.size(); ++i) {
            out.push_back(recordOf(*connection_, rows, i));
        }
    });
}

bool TPostgresStore::grant(const std::string& role) {
    // Not for use within a write: the schema's grant() begins and commits a transaction itself,
    // and that COMMIT would end the write as well.
    return guarded([&] { TPostgresSchema::grant(*connection_, role); });
}
