/*
 * Turns what libpq reports about a failure into a registry fault and one line of text for people.
 * A failed connection is judged by the phase it reached, a failed statement by its SQLSTATE,
 * looked up in a fixed table. Both put the server's location in front of the cause and the
 * server's own message, flattened by oneLine(), after it. Nothing here keeps state or touches a
 * connection.
 */
#include "programmer/registry/postgres/PgFault.h"

#include <array>

namespace {

// substr() stops at the end of the text, so a text shorter than the prefix compares unequal. An
// empty SQLSTATE therefore matches no row of the table.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

struct TStateFault {
    std::string_view sqlstate; // a full code, or a class of two characters
    TRegistryFault fault;
    std::string_view cause;
};

// Looked up in order: full codes before their class.
constexpr std::array<TStateFault, 18> stateFaults = {{
    {"23505", TRegistryFault::taken, "a number is held already"},
    {"40P01", TRegistryFault::taken, "the write crossed another station's (a deadlock)"},
    {"40001", TRegistryFault::taken, "the write crossed another station's"},
    {"55P03", TRegistryFault::busy,
     "another station held the numbers locked and did not let go within 10 s"},
    {"57014", TRegistryFault::busy, "the server cancelled the statement"},
    {"57P01", TRegistryFault::unreachable, "the server is shutting down"},
    {"57P02", TRegistryFault::unreachable, "the server is shutting down"},
    {"57P03", TRegistryFault::unreachable, "the server is starting up or shutting down"},
    {"25P03", TRegistryFault::unreachable, "the server ended the idle session"},
    {"08", TRegistryFault::unreachable, "the connection to the server was lost"},
    {"53100", TRegistryFault::full, "the server's disk is full"},
    {"53", TRegistryFault::failed, "the server is out of resources"},
    {"42501", TRegistryFault::readOnly,
     "this role may not do that (a station's role needs what registry init --grant gives)"},
    {"25006", TRegistryFault::readOnly, "the server takes no writes (read-only or a standby)"},
    {"23", TRegistryFault::failed, "a rule of the registry refused a change"},
    {"42704", TRegistryFault::failed, "the server refused the statement"},
    {"42", TRegistryFault::damaged,
     "the database's registry tables are not as this program knows them"},
    {"XX", TRegistryFault::damaged, "the server reports damaged data"},
}};

} // namespace

// A run of line breaks and tabs becomes one space, written only when another character follows.
// Breaks at the start or end thus vanish: "a\n\tb\n" gives "a b". Ordinary spaces are kept as they
// are.
std::string oneLine(std::string_view message) {
    std::string out;
    bool blank = false;
    for (const char c : message) {
        if (c == '\n' || c == '\t' || c == '\r') {
            blank = !out.empty();
            continue;
        }
        if (blank) {
            out += ' ';
            blank = false;
        }
        out += c;
    }
    return out;
}

TRegistryStatus pgConnectFault(TPgConnectPhase phase, bool timedOut, bool needsPassword,
                               std::string_view message, const std::string& location,
                               std::chrono::seconds timeout) {
    const std::string at = location + ": ";
    const std::string said = message.empty() ? "" : " (" + oneLine(message) + ")";
    // The timeout is asked before the phase: a server that fell silent halfway through TLS or the
    // login counts as unreachable too.
    if (timedOut) {
        return {TRegistryFault::unreachable,
                at + "the server did not answer within " + std::to_string(timeout.count()) + " s"};
    }
    switch (phase) {
    case TPgConnectPhase::reaching:
        return {TRegistryFault::unreachable, at + "the server cannot be reached" + said};
    case TPgConnectPhase::encrypting:
        return {TRegistryFault::cannotOpen,
                at + "no TLS connection as the connection string's sslmode asks" + said};
    case TPgConnectPhase::starting:
        break;
    }
    // Only the starting phase gets here. The missing password replaces libpq's message, since the
    // advice on where to put it says more.
    if (needsPassword) {
        return {TRegistryFault::cannotOpen,
                at + "the server asks for a password and none was found: put it in ~/.pgpass, "
                     "the file PGPASSFILE names, or a service file"};
    }
    return {TRegistryFault::cannotOpen, at + "the server refused the connection" + said};
}

TRegistryStatus pgStatementFault(std::string_view sqlstate, bool connectionLost,
                                 std::string_view message, const std::string& location,
                                 std::string_view doing) {
    const std::string at = location + ": ";
    const std::string while_ = doing.empty() ? "" : " (" + std::string(doing) + ")";
    const std::string said = message.empty() ? "" : ": " + oneLine(message);
    // The first match wins, so a full code must stand above its class: 23505 is taken, while 23503
    // falls through to the row "23" and is failed. A row "23" placed first would hide that a
    // number is held.
    for (const TStateFault& known : stateFaults) {
        if (startsWith(sqlstate, known.sqlstate)) {
            return {known.fault, at + std::string(known.cause) + while_ + said};
        }
    }
    // Asked after the table, because a server that says why it ends a session, as with 57P01,
    // gives a better cause than the broken connection that follows.
    if (connectionLost) {
        return {TRegistryFault::unreachable,
                at + "the connection to the server was lost" + while_ + said};
    }
    return {TRegistryFault::failed, at + "the server failed" + while_ + said};
}
