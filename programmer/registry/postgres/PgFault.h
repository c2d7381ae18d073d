#pragma once

#include "programmer/registry/TRegistryStatus.h"

#include <chrono>
#include <string>
#include <string_view>

// How far a connection got before it failed.
enum class TPgConnectPhase : uint8_t {
    reaching,   // no answer yet: the host, the port or the socket
    encrypting, // TLS (or GSSAPI) negotiation, as sslmode asked
    starting,   // the server answered and refused: authentication, the database, its state
};

// The registry fault of a failed connection, with libpq's message: unreachable while reaching
// or past the timeout; refused (cannotOpen) in TLS or at the server, saying where a missing
// password goes.
TRegistryStatus pgConnectFault(TPgConnectPhase phase, bool timedOut, bool needsPassword,
                               std::string_view message, const std::string& location,
                               std::chrono::seconds timeout);

// The registry fault of a failed statement by its SQLSTATE (or a connection that broke):
// unreachable, taken (a unique key, a deadlock), busy (a lock past lock_timeout), full,
// readOnly (a role without the privilege, a read-only server), damaged (tables not as this
// program knows them), failed.
TRegistryStatus pgStatementFault(std::string_view sqlstate, bool connectionLost,
                                 std::string_view message, const std::string& location,
                                 std::string_view doing);

// libpq's message on one line, without its closing newline.
std::string oneLine(std::string_view message);
