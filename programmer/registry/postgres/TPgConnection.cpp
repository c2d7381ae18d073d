/*
 * Runs the registry's SQL over one libpq connection and turns each failed result into a thrown
 * TPgError. connect() drives the handshake itself under a deadline, then checks the server's
 * version and sets up the session. Statements go through exec(), single() or query(), which refuse
 * a lost connection first and pass the result to checked(); that either wraps it in TPgRows, which
 * frees it, or hands it to fail(). The prepared statements belong to one session, so close()
 * forgets them together with the connection.
 */
#include "programmer/registry/postgres/TPgConnection.h"

#include "programmer/registry/postgres/PgFault.h"

#include <cerrno>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>

namespace {

// connect() runs these on each new session, so they hold after a reconnect as well. The 10 s of
// lock_timeout is repeated in the text for 55P03 in PgFault.cpp; change both together.
constexpr const char* sessionSettings = "SET client_encoding = 'LATIN1'; SET lock_timeout = '10s'; "
                                        "SET idle_in_transaction_session_timeout = '60s'";
// PostgreSQL 11: identity columns, ON CONFLICT and EXECUTE FUNCTION in triggers.
constexpr int oldestServer = 110000;

// Takes the place of libpq's own notice processor, which would print the server's notices to
// stderr.
void silent(void* /*unused*/, const char* /*message*/) {}

struct TOptionsFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using TOptions = std::unique_ptr<PQconninfoOption, TOptionsFree>;

// libpq ends the array with an entry whose keyword is null. An option that is absent and one
// without a value both come back as empty text.
std::string optionOf(PQconninfoOption* options, std::string_view keyword) {
    for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        if (keyword == o->keyword) {
            return o->val != nullptr ? o->val : "";
        }
    }
    return {};
}

std::string orText(const char* value) {
    return value != nullptr ? value : "";
}

// The server, database and user a connection uses, with libpq's defaults filled in.
std::string locationOf(PGconn* conn, const std::string& service) {
    std::string text = "registry server";
    if (!service.empty()) {
        text += " service=" + service;
    }
    const std::string host = orText(PQhost(conn));
    text += " host=" + (host.empty() ? std::string("localhost") : host);
    text += " port=" + orText(PQport(conn));
    text += " dbname=" + orText(PQdb(conn));
    text += " user=" + orText(PQuser(conn));
    return text;
}

// PQconninfo() gives the options in use, so a timeout from the environment or a service file
// counts too. A missing, zero or negative value gives the default: connect_timeout=0 waits 10 s,
// not forever.
std::chrono::seconds connectTimeout(PGconn* conn) {
    const TOptions options(PQconninfo(conn));
    const int seconds = std::atoi(optionOf(options.get(), "connect_timeout").c_str());
    return seconds > 0 ? std::chrono::seconds(seconds) : TPgConnection::defaultConnectTimeout;
}

// Statuses that can only follow an answer from the server count as starting. The rest, with
// CONNECTION_BAD among them, count as reaching, which is why connect() passes the status from
// before the failure.
TPgConnectPhase phaseOf(ConnStatusType status) {
    switch (status) {
    case CONNECTION_SSL_STARTUP:
    case CONNECTION_GSS_STARTUP:
        return TPgConnectPhase::encrypting;
    case CONNECTION_AWAITING_RESPONSE:
    case CONNECTION_AUTH_OK:
    case CONNECTION_SETENV:
    case CONNECTION_CHECK_WRITABLE:
    case CONNECTION_CONSUME:
    case CONNECTION_CHECK_TARGET:
    case CONNECTION_CHECK_STANDBY:
    case CONNECTION_OK:
        return TPgConnectPhase::starting;
    default:
        return TPgConnectPhase::reaching;
    }
}

std::string hexOf(const std::vector<uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "\\x";
    for (const uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

} // namespace

// PQconninfoParse() fills in no defaults, so only a password written in the string itself is
// refused, not one from the environment. The error text is libpq's memory and is freed after it
// has been copied into the status.
bool acceptableConnectionString(const std::string& conninfo, TRegistryStatus& status) {
    char* error = nullptr;
    const TOptions options(PQconninfoParse(conninfo.c_str(), &error));
    if (!options) {
        status = TRegistryStatus::failure(TRegistryFault::cannotOpen,
                                          "the registry's connection string cannot be read: " +
                                              oneLine(error != nullptr ? error : "out of memory"));
        PQfreemem(error);
        return false;
    }
    if (!optionOf(options.get(), "password").empty()) {
        status = TRegistryStatus::failure(
            TRegistryFault::cannotOpen,
            "the registry's connection string carries a password, which the environment and "
            "every message would show: leave it out and put the password in ~/.pgpass (or the "
            "file PGPASSFILE names, or a service file)");
        return false;
    }
    return true;
}

TPgParams& TPgParams::text(std::string_view value) {
    // libpq takes text parameters as C strings, so a NUL would cut the value short without an
    // error.
    if (value.find('\0') != std::string_view::npos) {
        throw TPgError{TRegistryStatus::failure(
            TRegistryFault::failed, "a text with a NUL byte, which the server cannot keep")};
    }
    values_.emplace_back(std::string(value));
    return *this;
}

TPgParams& TPgParams::textOrNull(std::string_view value) {
    return value.empty() ? null() : text(value);
}

TPgParams& TPgParams::number(int64_t value) {
    values_.emplace_back(std::to_string(value));
    return *this;
}

TPgParams& TPgParams::null() {
    values_.emplace_back(std::nullopt);
    return *this;
}

TPgParams& TPgParams::bytesOrNull(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        return null();
    }
    values_.emplace_back(hexOf(bytes));
    return *this;
}

// Each element is quoted, so commas, braces, empty text and the word NULL stay plain text; inside
// the quotes only the quote and the backslash need escaping. The values a"b and c become
// {"a\"b","c"}, and no values become {}.
TPgParams& TPgParams::textArray(const std::vector<std::string>& values) {
    std::string literal = "{";
    for (const std::string& value : values) {
        if (value.find('\0') != std::string::npos) {
            return text(value); // refused there
        }
        literal += literal.size() > 1 ? ",\"" : "\"";
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                literal += '\\';
            }
            literal += c;
        }
        literal += '"';
    }
    values_.emplace_back(literal + "}");
    return *this;
}

// A moved-from object holds null, which PQclear() ignores, so the result is freed once.
TPgRows::~TPgRows() {
    PQclear(result_);
}

int TPgRows::size() const {
    return PQntuples(result_);
}

bool TPgRows::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

std::string TPgRows::text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

int64_t TPgRows::integer(int row, int column) const {
    return isNull(row, column) ? 0 : std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
}

// Reading starts after the two characters of the prefix: \x0a1b gives 10 and 27. One character
// that is no hex digit empties the whole answer instead of leaving a part of it.
std::vector<uint8_t> TPgRows::bytes(int row, int column) const {
    const std::string hex = text(row, column);
    std::vector<uint8_t> out;
    // "\x0a1b...": the server's hex form of bytea.
    for (std::size_t i = 2; i + 1 < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return {};
        }
        out.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return out;
}

std::string TPgRows::command() const {
    return orText(PQcmdStatus(result_));
}

TPgConnection::TPgConnection(std::string conninfo, std::string application)
    : conninfo_(std::move(conninfo)), application_(std::move(application)) {
    TRegistryStatus refused;
    // Checked once here and not in connect(), since conninfo_ does not change afterwards.
    if (!acceptableConnectionString(conninfo_, refused)) {
        throw TPgError{refused};
    }
    connect();
}

TPgConnection::~TPgConnection() {
    close();
}

void TPgConnection::close() {
    if (conn_ != nullptr) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    // Prepared statements end with their session; a name kept here would make query() run a
    // statement the new session does not have.
    prepared_.clear();
}

void TPgConnection::connect() {
    close();
    // The connection string comes last and is expanded: what it says overrides these.
    const char* const keywords[] = {"fallback_application_name",
                                    "keepalives_idle",
                                    "keepalives_interval",
                                    "keepalives_count",
                                    "tcp_user_timeout",
                                    "dbname",
                                    nullptr};
    // Paired with keywords by position. A silent server is noticed after 10 s of idling and 2
    // probes 5 s apart, 10 + 2 * 5 = 20 s, and tcp_user_timeout sets the same limit in
    // milliseconds for data sent but not acknowledged.
    const char* const values[] = {application_.c_str(), "10",   "5", "2", "20000",
                                  conninfo_.c_str(),    nullptr};
    conn_ = PQconnectStartParams(keywords, values, 1);
    if (conn_ == nullptr) {
        throw TPgError{
            TRegistryStatus::failure(TRegistryFault::failed, "the registry server: out of memory")};
    }
    char* error = nullptr;
    const TOptions parsed(PQconninfoParse(conninfo_.c_str(), &error));
    PQfreemem(error);
    // Set before the handshake so that a failure can already name the server.
    location_ = locationOf(conn_, optionOf(parsed.get(), "service"));
    const std::chrono::seconds timeout = connectTimeout(conn_);
    // One deadline covers the whole handshake, and each pass waits only for what is left of it.
    // libpq leaves connect_timeout to the caller when connecting step by step.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Connecting step by step, so that a failure is known by how far it got: libpq says
    // which step it is in, and its messages are for people.
    ConnStatusType reached = PQstatus(conn_);
    // libpq asks that the first wait be for writing, as if PQconnectPoll() had just answered so.
    PostgresPollingStatusType polling =
        reached == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    bool timedOut = false;
    while (polling != PGRES_POLLING_OK && polling != PGRES_POLLING_FAILED) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The socket is asked for anew in each pass, because libpq may open another one between
        // polls.
        pollfd wait{PQsocket(conn_),
                    static_cast<short>(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int ready = left.count() > 0 ? ::poll(&wait, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            timedOut = true;
            break;
        }
        // Read before the poll: once that fails, the status is CONNECTION_BAD and no longer tells
        // how far the connection got.
        reached = PQstatus(conn_);
        polling = PQconnectPoll(conn_);
    }
    if (polling != PGRES_POLLING_OK) {
        // Built before close(), since the message and the password flag are read from the
        // connection that close() frees.
        const TRegistryStatus fault =
            pgConnectFault(phaseOf(reached), timedOut, PQconnectionNeedsPassword(conn_) != 0,
                           PQerrorMessage(conn_), location_, timeout);
        close();
        throw TPgError{fault};
    }
    // Asked again now that the connection stands: with several hosts in the string, this names the
    // one that answered.
    location_ = locationOf(conn_, optionOf(parsed.get(), "service"));
    PQsetNoticeProcessor(conn_, silent, nullptr);
    // The number holds the major version times 10000 from PostgreSQL 10 on: 100023 is below 110000
    // and is reported as 10.
    if (PQserverVersion(conn_) < oldestServer) {
        const int version = PQserverVersion(conn_);
        close();
        throw TPgError{TRegistryStatus::failure(TRegistryFault::cannotOpen,
                                                location_ + ": the server is PostgreSQL " +
                                                    std::to_string(version / 10000) +
                                                    "; the registry needs PostgreSQL 11 or newer")};
    }
    exec(sessionSettings, "setting up the session");
}

// The old session goes first, and with it an open transaction and the prepared statements. When
// the server does not answer, conn_ stays null and lost() is true.
void TPgConnection::reconnect() {
    connect();
}

// This is libpq's last knowledge and sends nothing, so a server that went away shows only after a
// statement has failed on it.
bool TPgConnection::lost() const {
    return conn_ == nullptr || PQstatus(conn_) == CONNECTION_BAD;
}

bool TPgConnection::usesTls() const {
    return conn_ != nullptr && PQsslInUse(conn_) != 0;
}

// A null result is allowed: it has no SQLSTATE, and the message then comes from the connection.
// The texts are copied before PQclear(), which frees the memory they point into.
void TPgConnection::fail(pg_result* result, std::string_view doing) {
    const std::string sqlstate = orText(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    std::string message = orText(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    if (message.empty()) {
        message = conn_ != nullptr ? orText(PQerrorMessage(conn_)) : "";
    }
    PQclear(result);
    throw TPgError{pgStatementFault(sqlstate, lost(), message, location_, doing)};
}

// Takes ownership of the result on both paths. An empty statement counts as a failure too, as its
// status is neither of the two accepted.
TPgRows TPgConnection::checked(pg_result* result, std::string_view doing) {
    const ExecStatusType status = PQresultStatus(result);
    if (result == nullptr || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)) {
        fail(result, doing);
    }
    return TPgRows(result);
}

std::string TPgConnection::exec(std::string_view sql, std::string_view doing) {
    if (lost()) {
        fail(nullptr, doing);
    }
    // PQexec() needs a closing NUL, which a string_view does not promise, hence the copy. Of
    // several statements it returns the last result.
    return checked(PQexec(conn_, std::string(sql).c_str()), doing).command();
}

std::string TPgConnection::single(std::string_view sql) {
    if (lost()) {
        fail(nullptr, {});
    }
    const TPgRows rows = checked(PQexec(conn_, std::string(sql).c_str()), {});
    return rows.size() > 0 ? rows.text(0, 0) : std::string();
}

TPgRows TPgConnection::query(const char* sql, const TPgParams& params, std::string_view doing) {
    if (lost()) {
        fail(nullptr, doing);
    }
    // Found by the address of the text, not its content: the same SQL at another address is
    // prepared again under another name.
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // Names run vp1, vp2 and so on. They stay unique because entries leave the map only all at
        // once, in close(), and one is added only after the server accepted the statement.
        std::string name = "vp" + std::to_string(prepared_.size() + 1);
        checked(PQprepare(conn_, name.c_str(), sql, 0, nullptr), doing);
        found = prepared_.emplace(sql, std::move(name)).first;
    }
    // These point into the strings of params, which outlive the call; a null pointer is SQL NULL.
    std::vector<const char*> values;
    for (const auto& value : params.values()) {
        values.push_back(value ? value->c_str() : nullptr);
    }
    // The final 0 asks for results in text form, which the readers of TPgRows rely on.
    return checked(PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()),
                                  values.data(), nullptr, nullptr, 0),
                   doing);
}
