#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

// A PostgreSQL server of a test's or a benchmark's own: initdb into a temporary folder, the
// Unix socket in that folder, a TCP port of its own on 127.0.0.1, TLS with a self-signed
// certificate for localhost when openssl is there, trust for every local role but the
// members of vp_password, who must give a password (scram-sha-256). As root it runs as the
// postgres user, as Debian's tools do: the server refuses to run as root.
//
// A keeper process holds the server: it stops it and removes the folder when stop() is
// called, or as soon as the owner process is gone (this process, or the one named), so that
// no server and no file is left behind even when a test crashes or CTest is interrupted.
//
//     TPrivatePostgres server;
//     ASSERT_TRUE(server.ready()) << server.why();          // never passes silently
//     ASSERT_EQ(server.admin("CREATE DATABASE t1"), "");
//     ... server.conninfo("t1") ...
class TPrivatePostgres {
public:
    // The role initdb made, trusted on the socket and on 127.0.0.1.
    static constexpr const char* superuser = "postgres";
    // Members of this role must give a password.
    static constexpr const char* passwordGroup = "vp_password";

    struct TOptions {
        bool durable = false; // fsync and synchronous commits, as a real server has them
        pid_t owner = 0;      // the process whose end stops the server; 0: this one
    };

    TPrivatePostgres() : TPrivatePostgres(TOptions{}) {}
    explicit TPrivatePostgres(TOptions options);
    // The server another process started and described in a state file (writeState).
    explicit TPrivatePostgres(const std::filesystem::path& stateFile);
    ~TPrivatePostgres();
    TPrivatePostgres(const TPrivatePostgres&) = delete;
    TPrivatePostgres& operator=(const TPrivatePostgres&) = delete;

    bool ready() const { return ready_; }
    // Why it could not be started or found.
    const std::string& why() const { return why_; }

    const std::filesystem::path& folder() const { return folder_; }
    int port() const { return port_; }
    // The server's certificate (the root a client verifies it by); empty without TLS.
    const std::filesystem::path& certificate() const { return certificate_; }
    // "host=FOLDER port=N dbname=DB user=postgres": the Unix socket.
    std::string conninfo(const std::string& database, const std::string& user = superuser) const;
    // "host=127.0.0.1 port=N dbname=DB user=postgres": TCP, where TLS can be had.
    std::string tcpConninfo(const std::string& database, const std::string& user = superuser) const;

    // Runs SQL as the superuser on a database; "" when it went well, else the server's
    // message.
    std::string admin(const std::string& sql, const std::string& database = "postgres") const;

    // Describes the server for TPrivatePostgres(stateFile), and leaves it to its keeper when
    // this object goes: the server lives until stop() of any handle, or its owner's end.
    bool writeState(const std::filesystem::path& stateFile);
    // Stops the server and waits until the folder is gone.
    bool stop();

private:
    bool prepare(bool durable);
    bool startKeeper(pid_t owner);
    bool waitUntilReady();

    std::filesystem::path folder_;
    std::filesystem::path certificate_;
    std::filesystem::path bin_;
    int port_ = 0;
    pid_t keeper_ = -1;
    bool ownKeeper_ = false; // the keeper is this process's child
    bool leave_ = false;     // handed to the state file
    bool ready_ = false;
    std::string why_;
};
