#include "programmer/registry/TStoreTransaction.h"
#include "programmer/registry/postgres/TPgConnection.h"
#include "programmer/registry/postgres/TPostgresStore.h"
#include "tests/programmer/registry/RawPostgres.h"
#include "tests/support/TTempDir.h"
#include "tests/support/TTestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

// What a station meets at the server: a password it must find through libpq's own means, a
// database that is not there, a connection that breaks, and TLS as the connection string's
// sslmode asks.
namespace {

class PostgresConnectionTest : public ::testing::Test {
protected:
    TTestDatabase db;
    std::unique_ptr<TPostgresStore> store;

    void SetUp() override {
        ASSERT_TRUE(db.ready()) << db.why();
        TRegistryStatus status;
        store = TPostgresStore::open(db.conninfo(), "connection_test", status,
                                     TPostgresStore::TSchemaUse::bring);
        ASSERT_NE(store, nullptr) << status.cause;
    }

    static TRegistryStatus opening(const std::string& conninfo) {
        TRegistryStatus status;
        EXPECT_EQ(TPostgresStore::open(conninfo, "connection_test", status), nullptr);
        return status;
    }
    static std::string roleName() {
        static std::atomic<int> count{0};
        return "pw_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    }
    // Ends the store's session from the server's side, as a restart or a network cut would.
    void cutTheStoresConnection() {
        const int pid = PQbackendPID(store->connection().handle());
        ASSERT_EQ(db.admin("SELECT pg_terminate_backend(" + std::to_string(pid) + ")"), "");
    }
};

// Sets an environment variable for one test.
class TScopedVariable {
public:
    TScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~TScopedVariable() {
        if (had_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// A role that must give a password (the private server asks it of vp_password's members):
// none to be found, a wrong one, and the right one in the file PGPASSFILE names.
TEST_F(PostgresConnectionTest, APasswordComesFromThePasswordFileOnly) {
    const std::string role = roleName();
    ASSERT_EQ(db.admin("CREATE ROLE " + role + " LOGIN PASSWORD 'Geheim42' IN ROLE " +
                       TPrivatePostgres::passwordGroup + "; GRANT SELECT ON schema_version TO " +
                       role),
              "");
    TTempDir home("vp-pgpass");
    const std::string passfile = (home.path() / "pgpass").string();
    TScopedVariable file("PGPASSFILE", passfile);

    TRegistryStatus none = opening(db.conninfo(role));
    EXPECT_EQ(none.fault, TRegistryFault::cannotOpen);
    EXPECT_NE(none.cause.find("asks for a password and none was found"), std::string::npos)
        << none.cause;
    EXPECT_NE(none.cause.find("~/.pgpass"), std::string::npos) << none.cause;

    const std::string line = "*:*:" + db.name() + ":" + role + ":";
    std::ofstream(passfile) << line << "Falsch\n";
    ::chmod(passfile.c_str(), 0600);
    const TRegistryStatus wrong = opening(db.conninfo(role));
    EXPECT_EQ(wrong.fault, TRegistryFault::cannotOpen);
    EXPECT_NE(wrong.cause.find("refused the connection"), std::string::npos) << wrong.cause;
    EXPECT_NE(wrong.cause.find("password authentication failed"), std::string::npos) << wrong.cause;

    std::ofstream(passfile, std::ios::trunc) << line << "Geheim42\n";
    TRegistryStatus status;
    EXPECT_NE(TPostgresStore::open(db.conninfo(role), "connection_test", status), nullptr)
        << status.cause;
}

TEST_F(PostgresConnectionTest, ADatabaseThatIsNotThereIsRefused) {
    const TRegistryStatus status = opening(db.server().conninfo("no_such_database"));
    EXPECT_EQ(status.fault, TRegistryFault::cannotOpen);
    EXPECT_NE(status.cause.find("refused the connection"), std::string::npos) << status.cause;
    EXPECT_NE(status.cause.find("no_such_database"), std::string::npos) << status.cause;
}

// Outside a write nothing is lost with the connection: the next operation connects again.
TEST_F(PostgresConnectionTest, ALostConnectionIsMadeAgainBetweenWrites) {
    cutTheStoresConnection();
    std::vector<THolding> held;
    EXPECT_TRUE(store->allHoldings(held)) << store->failure().cause;
    cutTheStoresConnection();
    TStoreTransaction write(*store);
    ASSERT_TRUE(write.begun()) << store->failure().cause;
    EXPECT_TRUE(store->insertHolding({TNumberKey::address(1000007), TNumberField::codeA, "S1",
                                      THoldState::claimed, "r1", "BENCH-2", TRegistryTime{}}));
    EXPECT_TRUE(write.commit());
    ASSERT_TRUE(store->allHoldings(held));
    EXPECT_EQ(held.size(), 1u);
}

// Within a write it is lost with it: the write fails as unreachable, and the server has
// rolled it back.
TEST_F(PostgresConnectionTest, AConnectionLostInAWriteFailsItAsUnreachable) {
    {
        TStoreTransaction write(*store);
        ASSERT_TRUE(write.begun());
        ASSERT_TRUE(store->insertHolding({TNumberKey::address(1000007), TNumberField::codeA, "S1",
                                          THoldState::claimed, "r1", "BENCH-2", TRegistryTime{}}));
        cutTheStoresConnection();
        EXPECT_FALSE(store->insertHolding({TNumberKey::address(1000008), TNumberField::codeB, "S1",
                                           THoldState::claimed, "r1", "BENCH-2", TRegistryTime{}}));
        EXPECT_EQ(store->failure().fault, TRegistryFault::unreachable) << store->failure().cause;
        EXPECT_NE(store->failure().cause.find("registry server host="), std::string::npos)
            << store->failure().cause;
        EXPECT_FALSE(write.commit());
    }
    std::vector<THolding> held;
    ASSERT_TRUE(store->allHoldings(held)) << store->failure().cause;
    EXPECT_TRUE(held.empty());
}

// TLS over TCP with the server's self-signed certificate: sslmode=require encrypts,
// verify-full checks the certificate against the root given, and a root that cannot be had
// is named as a TLS failure.
TEST_F(PostgresConnectionTest, TlsAsTheConnectionStringAsks) {
    const std::filesystem::path certificate = db.server().certificate();
    if (certificate.empty()) {
        GTEST_SKIP() << "the private server has no certificate (no /usr/bin/openssl)";
    }
    for (const std::string& tls : {std::string(" sslmode=require"),
                                   " sslmode=verify-full sslrootcert=" + certificate.string()}) {
        SCOPED_TRACE(tls);
        std::string conninfo = db.tcpConninfo() + tls;
        if (tls.find("verify-full") != std::string::npos) {
            conninfo.replace(conninfo.find("127.0.0.1"), 9, "localhost");
        }
        TRegistryStatus status;
        auto secure = TPostgresStore::open(conninfo, "connection_test", status);
        ASSERT_NE(secure, nullptr) << status.cause;
        EXPECT_TRUE(secure->connection().usesTls());
        EXPECT_EQ(
            secure->connection().single("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"),
            "t");
        std::vector<THolding> held;
        EXPECT_TRUE(secure->allHoldings(held)) << secure->failure().cause;
    }
    const TRegistryStatus refused =
        opening(db.tcpConninfo() + " sslmode=verify-ca sslrootcert=/nonexistent/root.crt");
    EXPECT_EQ(refused.fault, TRegistryFault::cannotOpen);
    EXPECT_NE(refused.cause.find("no TLS connection as the connection string's sslmode asks"),
              std::string::npos)
        << refused.cause;
    // Without sslmode, the socket of the same server: no TLS.
    EXPECT_FALSE(store->connection().usesTls());
}

} // namespace
