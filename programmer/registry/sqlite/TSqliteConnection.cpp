/*
 * Wraps an SQLite database and its statements so that failures leave as TSqliteError. The
 * connection owns the prepared statements and lends them out through query(); a TSqliteQuery
 * binds, steps and reads one, and hands it back reset when it is destroyed. Two live queries of
 * the same SQL constant would share one statement and disturb each other, and a query must end
 * before its connection does. Failures after opening go through fail(), which adds the errno of
 * I/O errors and lets sqliteFault word the cause.
 */
#include "programmer/registry/sqlite/TSqliteConnection.h"

#include "programmer/registry/sqlite/SqliteFault.h"

#include <sqlite3.h>

// Ends the read and drops the bound values, so the next use of the cached statement starts with
// every parameter NULL. The result of sqlite3_reset is ignored: it only repeats the error of the
// last step, which step() has thrown already.
TSqliteQuery::~TSqliteQuery() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// SQLITE_TRANSIENT makes SQLite copy the text before returning, so temporaries may be bound. The
// size is passed along, so the view needs no terminating zero.
void TSqliteQuery::bind(int index, std::string_view text) {
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        connection_.fail(sqlite3_errcode(connection_.handle()), "binding a value");
    }
}

void TSqliteQuery::bindOrNull(int index, std::string_view text) {
    if (text.empty()) {
        bindNull(index);
    } else {
        bind(index, text);
    }
}

void TSqliteQuery::bind(int index, int64_t number) {
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) {
        connection_.fail(sqlite3_errcode(connection_.handle()), "binding a value");
    }
}

void TSqliteQuery::bindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        connection_.fail(sqlite3_errcode(connection_.handle()), "binding a value");
    }
}

void TSqliteQuery::bindBlobOrNull(int index, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        bindNull(index);
    } else if (sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT) != SQLITE_OK) {
        connection_.fail(sqlite3_errcode(connection_.handle()), "binding a value");
    }
}

// A failed step does not return: fail() throws, and the query's destructor resets the statement on
// the way out.
bool TSqliteQuery::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // sqlite3_step answers the extended code itself once extended codes are on.
    connection_.fail(code, "");
}

void TSqliteQuery::run() {
    while (step()) {
    }
}

bool TSqliteQuery::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// The size is asked for after the text, because sqlite3_column_text may convert the value and
// change its length. Taking the size also keeps zero bytes inside the text.
std::string TSqliteQuery::text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes != nullptr
               ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
               : std::string();
}

int64_t TSqliteQuery::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::vector<uint8_t> TSqliteQuery::blob(int column) const {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

TSqliteConnection::TSqliteConnection(const std::filesystem::path& file,
                                     std::chrono::milliseconds busyWait)
    : location_(file.string()), busyWait_(busyWait) {
    // No CREATE: the file is made beforehand with its mode and link rules (RegistryFile).
    const int code = sqlite3_open_v2(
        location_.c_str(), &db_,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. Its errno and message are copied
        // before the close, and it must be closed here because the destructor does not run for a
        // constructor that throws.
        const int system = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw TSqliteError{sqliteFault(code, system, message, location_, "opening", busyWait_)};
    }
    sqlite3_extended_result_codes(db_, 1);
    // SQLite retries a held lock for up to this long before it answers SQLITE_BUSY.
    sqlite3_busy_timeout(db_, static_cast<int>(busyWait_.count()));
    // No statement may rewrite the schema's own table or the file behind SQLite's back.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// Statements go first: sqlite3_close_v2 would keep the database open as long as one of them is
// left.
TSqliteConnection::~TSqliteConnection() {
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

// The copy supplies the terminating zero that sqlite3_exec needs. Several statements run in order,
// and those before a failing one stay done unless the caller holds a transaction.
void TSqliteConnection::exec(std::string_view sql) {
    const std::string text(sql);
    char* message = nullptr;
    const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        sqlite3_free(message);
        fail(code, "");
    }
}

// Prepares and finalizes the statement on each call and keeps nothing, so unlike query() it
// accepts SQL text that is short-lived.
std::string TSqliteConnection::single(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    int code =
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        fail(code, "");
    }
    std::string value;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const auto* bytes = sqlite3_column_text(statement, 0);
        // Copied now, since the column's bytes are gone once the statement is finalized.
        value = bytes != nullptr ? reinterpret_cast<const char*>(bytes) : "";
    } else if (code != SQLITE_DONE) {
        // The connection does not track this statement, so it has to be released before fail()
        // throws.
        sqlite3_finalize(statement);
        fail(code, "");
    }
    sqlite3_finalize(statement);
    return value;
}

TSqliteQuery TSqliteConnection::query(const char* sql) {
    // A new address gets a null entry, which the prepare below fills through the reference. The
    // same text at two addresses is prepared twice.
    sqlite3_stmt*& statement = statements_[sql];
    if (statement == nullptr) {
        const int code =
            sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK) {
            // Leaves no null entry behind for SQL that could not be prepared.
            statements_.erase(sql);
            fail(code, "");
        }
    }
    return TSqliteQuery(*this, statement);
}

int TSqliteConnection::lastSystemError() {
    // sqlite3_system_errno keeps the errno of the moment SQLite noticed the failure, which
    // later system calls may have cleared; each file keeps its own last one.
    if (const int system = sqlite3_system_errno(db_); system != 0) {
        return system;
    }
    int system = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_LAST_ERRNO, &system) == SQLITE_OK &&
        system != 0) {
        return system;
    }
    // The failing write may have gone to the journal or the write-ahead log instead of the
    // database file. A null pMethods means that file is not open.
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK &&
        log != nullptr && log->pMethods != nullptr &&
        log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &system) == SQLITE_OK) {
        return system;
    }
    return 0;
}

void TSqliteConnection::fail(int code, std::string_view doing) {
    // Other codes pass 0, so an errno left from something unrelated cannot end up in the cause.
    const int system = (code & 0xFF) == SQLITE_IOERR ? lastSystemError() : 0;
    throw TSqliteError{sqliteFault(code, system, sqlite3_errmsg(db_), location_, doing, busyWait_)};
}

// The value belongs to the connection, so read it before the next insert. Inserts into `held`, a
// WITHOUT ROWID table, do not change it.
int64_t TSqliteConnection::lastInsertRowid() {
    return sqlite3_last_insert_rowid(db_);
}
