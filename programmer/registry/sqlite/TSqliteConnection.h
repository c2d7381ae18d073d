#pragma once

#include "programmer/registry/TRegistryStatus.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// What the SQLite store throws inside itself (never past TSqliteStore's operations, which
// answer false with it): a registry fault and its cause, already in words.
struct TSqliteError {
    TRegistryStatus status;
};

class TSqliteConnection;

// A prepared statement of the connection. The connection keeps it prepared; a use resets it
// and clears its parameters when it ends, so that no read stays open between operations.
//
//     TSqliteQuery query = connection.query("SELECT ... WHERE serial = ?1");
//     query.bind(1, serial);
//     while (query.step()) { query.text(0); ... }
class TSqliteQuery {
public:
    TSqliteQuery(TSqliteConnection& connection, sqlite3_stmt* statement)
        : connection_(connection), statement_(statement) {}
    ~TSqliteQuery();
    TSqliteQuery(const TSqliteQuery&) = delete;
    TSqliteQuery& operator=(const TSqliteQuery&) = delete;

    void bind(int index, std::string_view text);
    // Empty text binds NULL.
    void bindOrNull(int index, std::string_view text);
    void bind(int index, int64_t number);
    void bindNull(int index);
    // An empty blob binds NULL.
    void bindBlobOrNull(int index, const std::vector<uint8_t>& bytes);

    // True with a row to read; false at the end; throws TSqliteError on any failure.
    bool step();
    // Steps to the end.
    void run();

    bool isNull(int column) const;
    std::string text(int column) const; // "" for NULL
    int64_t integer(int column) const;  // 0 for NULL
    std::vector<uint8_t> blob(int column) const;

private:
    TSqliteConnection& connection_;
    sqlite3_stmt* statement_;
};

// One open SQLite database with its prepared statements, turning every SQLite failure into a
// registry fault with a cause that names the file: a full disk, a damaged file, a lock that
// does not clear within busyWait, a read-only file.
class TSqliteConnection {
public:
    // Opens an existing file, never following a link at the last step (SQLITE_OPEN_NOFOLLOW),
    // with the busy wait set. Throws TSqliteError.
    TSqliteConnection(const std::filesystem::path& file, std::chrono::milliseconds busyWait);
    ~TSqliteConnection();
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    const std::string& location() const { return location_; }
    sqlite3* handle() { return db_; }

    // Runs statements without results. Throws TSqliteError.
    void exec(std::string_view sql);
    // The first column of the first row of a statement, as text ("" for none).
    std::string single(std::string_view sql);
    // The rowid of the row the last INSERT made.
    int64_t lastInsertRowid();
    // The statement of this SQL text, prepared once. `sql` must outlive the connection (a
    // string constant): it is kept by its address.
    TSqliteQuery query(const char* sql);

    // Throws the registry fault of an SQLite result code (extended), with what was being done.
    [[noreturn]] void fail(int code, std::string_view doing);
    std::chrono::milliseconds busyWait() const { return busyWait_; }

private:
    // The errno of the read or write that failed last, 0 when none is known.
    int lastSystemError();

    sqlite3* db_ = nullptr;
    std::string location_;
    std::chrono::milliseconds busyWait_;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};
