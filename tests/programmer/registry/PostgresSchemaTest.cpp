/*
 * Opens and upgrades the registry's PostgreSQL schema and checks the outcome from outside, mostly
 * with raw SQL on a second connection. A test usually brings the schema first through init(),
 * initRegistry or TPostgresSchema::bring, then writes rows by hand or opens the store again, and
 * compares the SQLSTATE or the TRegistryStatus it gets. An empty string from TRawPostgres::exec
 * means the statement went through. The SQLSTATEs tell which guard answered: 23505 the unique key,
 * 23514 a check, 23001 the history's triggers, 42501 missing privileges.
 */
#include "programmer/registry/TRegistry.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/registry/postgres/TPgConnection.h"
#include "programmer/registry/postgres/TPostgresSchema.h"
#include "programmer/registry/postgres/TPostgresStore.h"
#include "tests/programmer/registry/HeldInsertCases.h"
#include "tests/programmer/registry/RawPostgres.h"
#include "tests/programmer/registry/RegistryFixture.h"
#include "tests/support/TTestDatabase.h"

#include <atomic>
#include <unistd.h>

// The registry's schema on the server: made and upgraded by registry init only, refused by a
// station in any version but its own, and the guarantees in the database itself: the unique
// key of the held numbers, their forms, the history that no one rewrites.
namespace {

using TSchemaUse = TPostgresStore::TSchemaUse;

class PostgresSchemaTest : public ::testing::Test {
protected:
    TTestDatabase db;

    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a database
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(db.ready()) << db.why(); }

    // An empty conninfo stands for the test's own database. A refusal comes back as a null store
    // with the reason in status, which is why the refusal tests check both.
    std::unique_ptr<TPostgresStore> open(TSchemaUse use, TRegistryStatus& status,
                                         const std::string& conninfo = "") {
        return TPostgresStore::open(conninfo.empty() ? db.conninfo() : conninfo, "schema_test",
                                    status, use);
    }
    // The check on the store does not stop the test, because ASSERT macros need a function that
    // returns void. Callers must therefore assert the result themselves before they use it.
    std::unique_ptr<TPostgresStore> init() {
        TRegistryStatus status;
        auto store = open(TSchemaUse::bring, status);
        EXPECT_NE(store, nullptr) << status.cause;
        return store;
    }
    // A role name of this test's own (roles belong to the whole server).
    static std::string roleName(const std::string& stem) {
        // The process id keeps parallel test processes on one server apart, the counter the calls
        // within one process: in process 4242 a first call with "bench" gives bench_4242_1.
        static std::atomic<int> count{0};
        return stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    }
};

TEST_F(PostgresSchemaTest, InitMakesTheTablesAndTheVersionOnce) {
    auto store = init();
    ASSERT_NE(store, nullptr);
    // schemaVersionFound is the version met before the steps ran: 0 in an empty database here, 2
    // at the second init below.
    EXPECT_EQ(store->schemaVersionFound(), 0);
    TRawPostgres raw(db.conninfo());
    EXPECT_EQ(raw.single("SELECT version FROM schema_version"), "2");
    EXPECT_EQ(TPostgresSchema::knownVersion(), 2);
    for (const char* table : {"held", "history", "schema_version"}) {
        // to_regclass yields NULL for a missing table where a plain query would raise an error,
        // and "t" is the server's text for true.
        EXPECT_EQ(raw.single(std::string("SELECT to_regclass('") + table + "') IS NOT NULL"), "t")
            << table;
    }
    // One row only, held by the database.
    EXPECT_EQ(raw.exec("INSERT INTO schema_version VALUES (1)"), "23505") << raw.error();
    // The new store is opened before the assignment lets go of the old one, so this second init
    // has to succeed while the first store still exists.
    store = init();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->schemaVersionFound(), 2);
    TRegistryStatus status;
    EXPECT_NE(open(TSchemaUse::expect, status), nullptr) << status.cause;
}

TEST_F(PostgresSchemaTest, ADatabaseWithoutARegistryIsRefusedNamingInit) {
    TRegistryStatus status;
    EXPECT_EQ(open(TSchemaUse::expect, status), nullptr);
    // A database with no registry gets the same fault as one of an older version, since registry
    // init is the answer to both. Only the cause text tells them apart.
    EXPECT_EQ(status.fault, TRegistryFault::olderSchema);
    EXPECT_NE(status.cause.find("no registry yet"), std::string::npos) << status.cause;
    EXPECT_NE(status.cause.find("vorpager-cpg registry init"), std::string::npos) << status.cause;
    EXPECT_NE(status.cause.find("dbname=" + db.name()), std::string::npos) << status.cause;
    // A station made nothing.
    EXPECT_EQ(TRawPostgres(db.conninfo()).single("SELECT to_regclass('schema_version') IS NULL"),
              "t");
}

TEST_F(PostgresSchemaTest, ANewerSchemaIsRefusedNamingItsVersionAndLeftAlone) {
    ASSERT_NE(init(), nullptr);
    TRawPostgres raw(db.conninfo());
    // Version 3 is one above what the program knows. Only the number is changed, so the refusal
    // must come from the version row and not from the tables.
    ASSERT_EQ(raw.exec("UPDATE schema_version SET version = 3"), "") << raw.error();
    // Bring must refuse as well as expect: the program has no steps for a version it does not
    // know, and must not set the number back to its own.
    for (const TSchemaUse use : {TSchemaUse::expect, TSchemaUse::bring}) {
        TRegistryStatus status;
        EXPECT_EQ(open(use, status), nullptr);
        EXPECT_EQ(status.fault, TRegistryFault::newerSchema);
        EXPECT_NE(status.cause.find("schema version 3"), std::string::npos) << status.cause;
        EXPECT_NE(status.cause.find("versions up to 2"), std::string::npos) << status.cause;
    }
    EXPECT_EQ(raw.single("SELECT version FROM schema_version"), "3");
}

TEST_F(PostgresSchemaTest, TablesOfAnotherProgramAreNoRegistry) {
    // The table has the name of one of the registry's own, but there is no schema_version beside
    // it. Bring must report this as damaged and not take the database for an empty one.
    ASSERT_EQ(db.admin("CREATE TABLE history (x integer)"), "");
    TRegistryStatus status;
    EXPECT_EQ(open(TSchemaUse::bring, status), nullptr);
    EXPECT_EQ(status.fault, TRegistryFault::damaged);
    EXPECT_NE(status.cause.find("not a registry"), std::string::npos) << status.cause;
}

// A later version's steps run in one transaction after the database's own: an older one is
// brought up, and a step that fails leaves it as it was.
TEST_F(PostgresSchemaTest, AnOlderSchemaIsUpgradedInOneTransaction) {
    ASSERT_NE(init(), nullptr);
    std::vector<TPgSchemaStep> withLeases = TPostgresSchema::steps();
    withLeases.push_back({3, "CREATE TABLE lease (value text PRIMARY KEY, until timestamptz NOT "
                             "NULL); ALTER TABLE held ADD COLUMN lease_until timestamptz;"});
    std::vector<TPgSchemaStep> broken = TPostgresSchema::steps();
    // The first statement is valid and the second fails, so a lease table still there afterwards
    // would show that the step was not rolled back as a whole.
    broken.push_back(
        {3, "CREATE TABLE lease (value text PRIMARY KEY); INSERT INTO no_such_table VALUES (1);"});
    TPgConnection connection(db.conninfo(), "schema_test");
    EXPECT_THROW(TPostgresSchema::bring(connection, broken), TPgError);
    // The same connection is used again after the error. PostgreSQL refuses queries in an aborted
    // transaction, so this also shows that bring ended its transaction before it threw.
    EXPECT_EQ(TPostgresSchema::version(connection), 2);
    EXPECT_EQ(connection.single("SELECT to_regclass('lease') IS NULL"), "t");
    // The return value is the version found, 2, while the version now stored is 3. Creating lease
    // works only because the broken attempt left none behind.
    EXPECT_EQ(TPostgresSchema::bring(connection, withLeases), 2);
    EXPECT_EQ(TPostgresSchema::version(connection), 3);
    EXPECT_EQ(connection.single("SELECT count(*) FROM information_schema.columns WHERE "
                                "table_name = 'held' AND column_name = 'lease_until'"),
              "1");
    // The program's own steps still end at 2, so to a station the database just raised to 3 is a
    // newer one.
    TRegistryStatus status;
    EXPECT_EQ(open(TSchemaUse::expect, status), nullptr);
    EXPECT_EQ(status.fault, TRegistryFault::newerSchema);
}

// A database of version 1 (the history's result without 'interrupted'): a station of this
// program refuses it, naming registry init, which brings it to version 2 with its rows.
TEST_F(PostgresSchemaTest, AVersion1RegistryIsRefusedUntilInitBringsItUp) {
    {
        TPgConnection connection(db.conninfo(), "schema_test");
        // Handing over the first step alone stops the schema at version 1. The 0 returned is the
        // version found before it.
        ASSERT_EQ(TPostgresSchema::bring(connection, {TPostgresSchema::steps().front()}), 0);
    }
    // The same insert is tried before and after the upgrade. Its id can be used again because the
    // refused attempt stores no row.
    const std::string interrupted =
        "INSERT INTO history (id, time, station, user_name, result, status, program, "
        "program_version) VALUES ('i1', now(), 'RAW', 'ann', 'interrupted', 20, 'psql', '15')";
    TRawPostgres raw(db.conninfo());
    // This row is written under version 1 and must come through the upgrade unchanged.
    ASSERT_EQ(raw.exec("INSERT INTO history (id, time, station, user_name, result, status, "
                       "program, program_version) VALUES ('same', now(), 'RAW', 'ann', "
                       "'released', 0, 'psql', '15')"),
              "")
        << raw.error();
    EXPECT_EQ(raw.exec(interrupted), "23514") << raw.error(); // check_violation
    TRegistryStatus status;
    EXPECT_EQ(open(TSchemaUse::expect, status), nullptr);
    EXPECT_EQ(status.fault, TRegistryFault::olderSchema);
    EXPECT_NE(status.cause.find("schema version 1; this program knows version 2"),
              std::string::npos)
        << status.cause;
    auto store = init();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->schemaVersionFound(), 1);
    EXPECT_EQ(raw.single("SELECT version FROM schema_version"), "2");
    EXPECT_EQ(raw.single("SELECT id || ' ' || result FROM history"), "same released");
    EXPECT_EQ(raw.exec(interrupted), "") << raw.error();
    // The upgrade must widen the check by one result, not drop it: an unknown result such as
    // 'lost' is still refused.
    EXPECT_EQ(raw.exec("INSERT INTO history (id, time, station, user_name, result, status, "
                       "program, program_version) VALUES ('u1', now(), 'RAW', 'ann', 'lost', 0, "
                       "'psql', '15')"),
              "23514");
    // The triggers that guard the history must still be in force after the upgrade.
    EXPECT_EQ(raw.exec("DELETE FROM history"), "23001");
}

// Every result the program knows goes into the newest schema.
TEST_F(PostgresSchemaTest, EveryResultGoesIntoTheHistory) {
    ASSERT_NE(init(), nullptr);
    TRawPostgres raw(db.conninfo());
    // The bound is the enumerator interrupted, so a result added after it is tried only if this
    // bound moves too. The ids r0, r1 and so on keep the rows off each other's key.
    for (int i = 0; i <= static_cast<int>(TRecordResult::interrupted); ++i) {
        const std::string name(resultName(static_cast<TRecordResult>(i)));
        EXPECT_EQ(raw.exec("INSERT INTO history (id, time, station, user_name, result, status, "
                           "program, program_version) VALUES ('r" +
                           std::to_string(i) + "', now(), 'RAW', 'ann', '" + name +
                           "', 0, 'psql', '15')"),
                  "")
            << name << ": " << raw.error();
    }
}

// The cases of the SQLite file, written straight into the database (HeldInsertCases.h): the
// unique key holds one number once whatever program writes, a Code A and a Code B alike.
std::string postgresAnswer(TInsertAnswer answer) {
    switch (answer) {
    case TInsertAnswer::accepted:
        return "";
    case TInsertAnswer::numberHeld:
        return "23505"; // unique_violation
    case TInsertAnswer::malformed:
        return "23514"; // check_violation
    }
    // Reached only by a value outside the enum. No SQLSTATE equals it, since those have five
    // characters, so the comparison fails.
    return "?";
}

// Each InsertCase runs as a test of its own with its own fixture, so a row accepted in one case
// cannot get in the way of the next.
class PostgresHeldTableTest : public PostgresSchemaTest,
                              public ::testing::WithParamInterface<InsertCase> {};

TEST_P(PostgresHeldTableTest, HoldsItsKeyAndForms) {
    auto store = init();
    ASSERT_NE(store, nullptr);
    TRegistry registry(std::move(store), {"BENCH-2", "ann", "schema_test", "1"});
    // This claim puts an inventory number and an address into the table, the numbers a case can
    // clash with.
    ASSERT_TRUE(registry.claim("S1", pagerNumbers("0000000100", 1000007), false).granted());
    TRawPostgres raw(db.conninfo());
    // The case supplies the first five columns, kind to state, as SQL text; the last three are the
    // same for every case.
    const std::string state = raw.exec(std::string("INSERT INTO held (kind, value, field, "
                                                   "serial, state, record_id, station, time) "
                                                   "VALUES (") +
                                       GetParam().values + ", 'r', 'RAW', now())");
    EXPECT_EQ(state, postgresAnswer(GetParam().answer)) << raw.error();
}

// GoogleTest builds the test name from this string, so each case's name must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PostgresHeldTableTest, ::testing::ValuesIn(insertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The id is fixed, so inserting this text twice into one database must fail on the key the second
// time.
const char* const rawRecord =
    "INSERT INTO history (id, time, station, user_name, result, status, program, "
    "program_version) VALUES ('same', now(), 'RAW', 'ann', 'released', 0, 'psql', '15')";

TEST_F(PostgresSchemaTest, TheHistoryIsAppendOnlyEvenForItsOwner) {
    ASSERT_NE(init(), nullptr);
    // This connection uses the same login that made the tables. Privileges do not hold an owner
    // back, so the refusals below have to come from the triggers.
    TRawPostgres raw(db.conninfo());
    ASSERT_EQ(raw.exec(rawRecord), "") << raw.error();
    // TRUNCATE fires no row triggers in PostgreSQL, so guarding against DELETE alone would not
    // cover it.
    for (const char* sql :
         {"UPDATE history SET result = 'failed'", "DELETE FROM history", "TRUNCATE history"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(raw.exec(sql), "23001"); // restrict_violation, from the triggers
        EXPECT_NE(raw.error().find("append-only"), std::string::npos) << raw.error();
    }
    EXPECT_EQ(raw.single("SELECT result FROM history"), "released");
    // An id is there once.
    EXPECT_EQ(raw.exec(rawRecord), "23505");
    EXPECT_EQ(raw.single("SELECT count(*) FROM history"), "1");
}

// A station's login role, a member of the stations' role that registry init --grant named,
// programs pagers and may not rewrite the history even past the triggers (it has no UPDATE or
// DELETE on it), nor change the schema.
TEST_F(PostgresSchemaTest, AStationsRoleClaimsAndAppendsButNeverRewrites) {
    const std::string stations = roleName("vp_stations");
    const std::string bench = roleName("bench");
    // Both roles must exist before initRegistry is given the stations' role. The bench role gets
    // no rights itself and has only what it inherits as a member.
    ASSERT_EQ(db.admin("CREATE ROLE " + stations + " NOLOGIN; CREATE ROLE " + bench +
                       " LOGIN IN ROLE " + stations),
              "");
    TRegistrySettings settings;
    settings.server = db.conninfo();
    settings.identity = {"BENCH-2", "ann", "schema_test", "1"};
    TRegistryInit done;
    const TRegistryStatus initialised = initRegistry(settings, stations, done);
    ASSERT_TRUE(initialised.ok()) << initialised.cause;
    EXPECT_EQ(done.versionFound, 0);
    EXPECT_EQ(done.version, 2);

    // From here on the registry is opened as the bench role, so claim, settle and release run with
    // the granted privileges alone.
    settings.server = db.conninfo(bench);
    TRegistryStatus status;
    auto registry = openRegistry(settings, status);
    ASSERT_NE(registry, nullptr) << status.cause;
    const TClaimResult claim = registry->claim("S1", pagerNumbers("0000000100", 1000007), false);
    ASSERT_TRUE(claim.granted()) << claim.status.cause;
    ASSERT_TRUE(registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
    std::vector<THolding> released;
    ASSERT_TRUE(registry->release(TNumberKey::address(1000007), released).ok());

    TRawPostgres raw(db.conninfo(bench));
    ASSERT_TRUE(raw.connected()) << raw.error();
    // The triggers would refuse these too; the privileges refuse them first.
    EXPECT_EQ(raw.exec("ALTER TABLE history DISABLE TRIGGER history_no_change"), "42501");
    EXPECT_EQ(raw.exec("UPDATE history SET result = 'failed'"), "42501") << raw.error();
    EXPECT_EQ(raw.exec("DELETE FROM history"), "42501") << raw.error();
    EXPECT_EQ(raw.exec("UPDATE schema_version SET version = 3"), "42501") << raw.error();
    EXPECT_EQ(raw.exec(rawRecord), "") << raw.error();
    // The three rows are the settled programming, the release and the raw insert; a claim adds no
    // row by itself.
    EXPECT_EQ(raw.single("SELECT count(*) FROM history"), "3");
}

} // namespace
