/*
 * Runs the registry commands against a PostgreSQL database of the test's own and compares status
 * and output. The fixture passes the connection to the commands through the environment, and a
 * test changes role or server by setting it again before the next run. The first test goes from an
 * empty database through init and grant to a programming recorded under a station's role. The
 * second goes through connections that fail, and only then creates the schema, because its first
 * case needs the database empty.
 */
#include "programmer/registry/open/OpenRegistry.h"
#include "tests/support/TTestDatabase.h"
#include "tests/tools/cpg/TCpgRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

// vorpager-cpg on a registry server: registry init makes and upgrades the schema and grants
// the stations' role, the questions are answered from the server, and a server that cannot be
// used ends with status 10 and its cause.
namespace {

// The database is a member, so each test gets a new one without a schema, and init has something
// to create.
class CpgRegistryPostgresTest : public ::testing::Test {
protected:
    TTestDatabase db;

    // The connection string is asked for only once the database is known to be ready; otherwise
    // the reason is shown and the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(db.ready()) << db.why();
        useServer(db.conninfo());
        ::setenv("TZ", "UTC", 1);
    }
    void TearDown() override {
        ::unsetenv("VORPAGER_REGISTRY");
        ::unsetenv("VORPAGER_STATION");
        ::unsetenv("TZ");
    }
    // setenv copies the text, so a temporary string may be passed. The setting holds for the
    // following runs until it is replaced or TearDown removes it.
    static void useServer(const std::string& conninfo) {
        ::setenv("VORPAGER_REGISTRY", conninfo.c_str(), 1);
    }
    // PostgreSQL roles belong to the whole server, not to one database, so a fixed name could
    // clash with another test's. Process id and counter make it unique: process 4321 asking first
    // gets "vp_stations_4321_1".
    static std::string roleName(const std::string& stem) {
        static std::atomic<int> count{0};
        return stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    }
};

TEST_F(CpgRegistryPostgresTest, InitMakesTheSchemaGrantsTheStationsAndThenHasNothingToDo) {
    const std::string stations = roleName("vp_stations");
    // The bench role can log in but is granted nothing itself. It gets its rights as a member of
    // the stations role, so the later steps show that granting to the group is enough.
    const std::string bench = roleName("bench");
    ASSERT_EQ(db.admin("CREATE ROLE " + stations + " NOLOGIN; CREATE ROLE " + bench +
                       " LOGIN IN ROLE " + stations),
              "");
    const TCpgRun made = runCpg({"registry", "init", "--grant", stations});
    ASSERT_EQ(made.code, 0) << made.err;
    // Both lines printed by init start with this description of the server, which names the
    // administrator's connection set in SetUp.
    const std::string at = "registry server host=" + db.server().folder().string() +
                           " port=" + std::to_string(db.server().port()) + " dbname=" + db.name() +
                           " user=postgres: ";
    EXPECT_EQ(made.out, at + "registry created, schema version 2\n" + at +
                            "the stations' privileges granted to " + stations + "\n");
    const TCpgRun again = runCpg({"registry", "init"});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, at + "registry at schema version 2 already, nothing to do\n");

    // A station's role writes and reads the registry through the same commands.
    useServer(db.conninfo(bench));
    ::setenv("VORPAGER_STATION", "BENCH-7", 1);
    // The programming is written through the library, as the programmer would, under the bench
    // role; the command line then has to find it.
    TRegistrySettings settings;
    settings.server = db.conninfo(bench);
    settings.identity = {"BENCH-7", "ann", "vorpager", "1.0.0"};
    TRegistryStatus status;
    auto registry = openRegistry(settings, status);
    ASSERT_NE(registry, nullptr) << status.cause;
    TPagerNumbers n;
    // Shown with leading zeros to nine digits as 001000007; the unset Code B becomes "-" in the
    // history line.
    n.inventory = "0000000100";
    n.codeA = 1000007;
    // A claim reserves the numbers for the pager, and settle records how the programming ended.
    // Settle needs the granted claim, hence the assertion between them.
    const TClaimResult claim = registry->claim("4711000815", n, false);
    ASSERT_TRUE(claim.granted()) << claim.status.cause;
    ASSERT_TRUE(registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
    // No clock is set here, so the time at the start of the line is the real one, and the
    // comparison begins at the tab after it.
    const TCpgRun history = runCpg({"history", "4711000815"});
    EXPECT_EQ(history.code, 0) << history.err;
    EXPECT_NE(history.out.find("\tBENCH-7\t4711000815\t0000000100\t001000007\t-\tprogrammed\n"),
              std::string::npos)
        << history.out;
    const TCpgRun holders = runCpg({"registry", "holders"});
    EXPECT_EQ(holders.code, 0) << holders.err;
    EXPECT_NE(holders.out.find("address\t001000007\tCode A\t4711000815\tprogrammed\tBENCH-7"),
              std::string::npos)
        << holders.out;
    // A station cannot hand the privileges on: only the tables' owner grants them.
    const std::string other = roleName("vp_other");
    ASSERT_EQ(db.admin("CREATE ROLE " + other + " NOLOGIN"), "");
    // The environment still names the bench role, so this grant is tried without ownership of the
    // tables and ends with 10, not with the usage status 1.
    const TCpgRun refused = runCpg({"registry", "init", "--grant", other});
    EXPECT_EQ(refused.code, 10);
    EXPECT_NE(refused.err.find("only the owner of the registry's tables can grant them"),
              std::string::npos)
        << refused.err;
}

TEST_F(CpgRegistryPostgresTest, AServerThatCannotBeUsedEndsWithStatus10) {
    // The first case relies on init not having run in this test. In the last one the host starts
    // with a slash, which libpq takes as the folder of a Unix socket.
    const struct {
        std::string registry;
        std::string cause;
    } cases[] = {
        {db.conninfo(), "the database holds no registry yet: vorpager-cpg registry init"},
        {db.conninfo() + " password=Geheim42", "carries a password"},
        {db.server().conninfo("no_such_database"), "refused the connection"},
        {"host=/nonexistent/vorpager-socket dbname=pagers", "the server cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registry);
        useServer(c.registry);
        for (const std::vector<std::string>& args : {std::vector<std::string>{"history"},
                                                     {"registry", "holders"},
                                                     {"registry", "release", "7"}}) {
            const TCpgRun r = runCpg(args);
            EXPECT_EQ(r.code, 10) << args[0];
            EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
            // The password given in the second case must not be repeated in the error text.
            EXPECT_EQ(r.err.find("Geheim42"), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    // A registry of a newer program is refused by name.
    useServer(db.conninfo());
    // The version table must exist before it can be altered. This program creates version 2, so 3
    // is the nearest one it does not know.
    ASSERT_EQ(runCpg({"registry", "init"}).code, 0);
    ASSERT_EQ(db.admin("UPDATE schema_version SET version = 3"), "");
    const TCpgRun newer = runCpg({"history"});
    EXPECT_EQ(newer.code, 10);
    EXPECT_NE(newer.err.find("the registry has schema version 3, written by a newer VORPAGER"),
              std::string::npos)
        << newer.err;
}

} // namespace
