#pragma once

#include "tools/instruments/TPrivatePostgres.h"

#include <string>

// The server of the tests labelled postgres: the CTest fixture's (VP_POSTGRES_STATE names its
// state file), or for a test program run by hand one of the program's own, started at the
// first use and stopped when the program ends.
TPrivatePostgres& testServer();

// A database of one test's own on that server, dropped when the test ends.
//
//     TTestDatabase db;
//     ASSERT_TRUE(db.ready()) << db.why();
//     ... db.conninfo() ..., db.admin("INSERT INTO held ...")
class TTestDatabase {
public:
    TTestDatabase();
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }
    const std::string& name() const { return name_; }
    TPrivatePostgres& server() const { return testServer(); }

    // The Unix socket, or TCP on 127.0.0.1.
    std::string conninfo(const std::string& user = TPrivatePostgres::superuser) const;
    std::string tcpConninfo(const std::string& user = TPrivatePostgres::superuser) const;
    // SQL as the superuser on this database: "" or the server's message.
    std::string admin(const std::string& sql) const;

private:
    std::string name_;
    bool ready_ = false;
    std::string why_;
};
