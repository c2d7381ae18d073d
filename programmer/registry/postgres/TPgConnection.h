#pragma once

#include "programmer/registry/TRegistryStatus.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

// What the PostgreSQL store throws inside itself (never past TPostgresStore's operations,
// which answer false with it): a registry fault and its cause, already in words.
struct TPgError {
    TRegistryStatus status;
};

// The parameters of one statement in libpq's text form; a missing value is NULL.
class TPgParams {
public:
    TPgParams& text(std::string_view value);
    // Empty text is NULL.
    TPgParams& textOrNull(std::string_view value);
    TPgParams& number(int64_t value);
    TPgParams& null();
    // bytea in its hex form; no bytes is NULL.
    TPgParams& bytesOrNull(const std::vector<uint8_t>& bytes);
    // text[] of these values.
    TPgParams& textArray(const std::vector<std::string>& values);

    const std::vector<std::optional<std::string>>& values() const { return values_; }

private:
    std::vector<std::optional<std::string>> values_;
};

// The rows one statement answered, in text form.
class TPgRows {
public:
    explicit TPgRows(pg_result* result) : result_(result) {}
    ~TPgRows();
    TPgRows(TPgRows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    TPgRows& operator=(TPgRows&&) = delete;
    TPgRows(const TPgRows&) = delete;
    TPgRows& operator=(const TPgRows&) = delete;

    int size() const;
    bool isNull(int row, int column) const;
    std::string text(int row, int column) const; // "" for NULL
    int64_t integer(int row, int column) const;  // 0 for NULL
    // A bytea column (hex form); empty for NULL.
    std::vector<uint8_t> bytes(int row, int column) const;
    // The command tag: "COMMIT", "ROLLBACK", "INSERT 0 1".
    std::string command() const;

private:
    pg_result* result_;
};

// One connection to the registry's PostgreSQL server (libpq), turning every failure into a
// registry fault with a cause that names the server: unreachable (no answer, a lost
// connection), refused (authentication, TLS, a missing database), and the server's own
// errors by their SQLSTATE (a number held already, a lock that did not clear, a role without
// the privilege).
//
// Connecting is libpq's, with its connection string or URI, ~/.pgpass, PGPASSFILE, service
// files and sslmode; a connection string that carries a password is refused before any
// connection is tried. Unless the string says otherwise, TCP keepalives and a user timeout
// notice a server that went away within about 20 s, and connecting gives up after
// connect_timeout (default 10 s). The session keeps every text byte for byte
// (client_encoding LATIN1), waits for a lock at most 10 s (lock_timeout) and is ended by the
// server when it idles in a transaction for a minute.
class TPgConnection {
public:
    static constexpr std::chrono::seconds defaultConnectTimeout{10};

    // Connects; `application` is the name the server shows (pg_stat_activity). Throws
    // TPgError.
    TPgConnection(std::string conninfo, std::string application);
    ~TPgConnection();
    TPgConnection(const TPgConnection&) = delete;
    TPgConnection& operator=(const TPgConnection&) = delete;

    // "registry server host=db.depot port=5432 dbname=pagers user=bench2", for messages.
    const std::string& location() const { return location_; }
    pg_conn* handle() { return conn_; }

    // Statements without parameters and results (one text may hold several); the command tag
    // of the last ("COMMIT", or "ROLLBACK" for a commit of a failed transaction). Throws.
    std::string exec(std::string_view sql, std::string_view doing = {});
    // The first column of the first row as text ("" for none or NULL). Throws.
    std::string single(std::string_view sql);
    // A statement with parameters, prepared once per connection; `sql` must outlive the
    // connection (a string constant): it is kept by its address. Throws.
    TPgRows query(const char* sql, const TPgParams& params = {}, std::string_view doing = {});

    // The connection broke (the server went away, or ended the session).
    bool lost() const;
    // A new connection with the same string. Throws.
    void reconnect();
    bool usesTls() const;

private:
    void connect();
    void close();
    // Throws the fault of a failed result (and frees it).
    [[noreturn]] void fail(pg_result* result, std::string_view doing);
    TPgRows checked(pg_result* result, std::string_view doing);

    std::string conninfo_;
    std::string application_;
    std::string location_;
    pg_conn* conn_ = nullptr;
    std::unordered_map<const char*, std::string> prepared_;
};

// False, with the cause, for a connection string that libpq cannot read or that carries a
// password (password=..., or user:password@ in a URI): the password belongs in ~/.pgpass,
// PGPASSFILE or a service file, never in the environment or a message.
bool acceptableConnectionString(const std::string& conninfo, TRegistryStatus& status);
