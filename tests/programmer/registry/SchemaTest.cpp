/*
 * Checks the SQLite registry's schema from both sides: the program opens, upgrades or refuses a
 * file, and a TRawDatabase reads or writes the same file past the program's own code.
 * SqliteFixture has a registry open on a new file before a test body runs, so tests that replace
 * the file or change its version reset that registry first. Extended result codes let a test tell
 * which constraint refused a row: CHECK, PRIMARYKEY, UNIQUE or TRIGGER. Version numbers are
 * written out as literals, so a new schema step means going through these tests.
 */
#include "programmer/registry/sqlite/TSqliteConnection.h"
#include "programmer/registry/sqlite/TSqliteSchema.h"
#include "tests/programmer/registry/HeldInsertCases.h"
#include "tests/programmer/registry/RawDatabase.h"
#include "tests/programmer/registry/RegistryFixture.h"

#include <sys/stat.h>

namespace {

class SchemaTest : public SqliteFixture {};

TEST_F(SchemaTest, ANewFileHasTheKnownVersionInWalModeWithFullSync) {
    TRawDatabase raw(file);
    EXPECT_EQ(raw.single("SELECT version FROM schema_version"), "2");
    EXPECT_EQ(raw.single("SELECT count(*) FROM schema_version"), "1");
    EXPECT_EQ(raw.single("PRAGMA journal_mode"), "wal");
    // synchronous belongs to a connection and is not kept in the file, unlike WAL mode, so raw
    // would answer for itself; the store's own connection has to be asked. The cast is unchecked
    // and relies on makeTestStore() giving a SQLite store.
    auto& store = static_cast<TSqliteStore&>(registry->store());
    // 2 is FULL: each commit is on the disk before the claim answers.
    EXPECT_EQ(store.connection().single("PRAGMA synchronous"), "2");
    EXPECT_EQ(TSqliteSchema::knownVersion(), 2);
}

TEST_F(SchemaTest, AFileOfANewerVersionIsRefusedAndLeftAlone) {
    registry.reset();
    {
        // Version 3 is one above the known 2. The block closes this connection before the store
        // looks at the file.
        TRawDatabase raw(file);
        ASSERT_EQ(raw.exec("UPDATE schema_version SET version = 3"), SQLITE_OK);
    }
    TRegistryStatus status;
    EXPECT_EQ(TSqliteStore::open(file, status), nullptr);
    EXPECT_EQ(status.fault, TRegistryFault::newerSchema);
    EXPECT_NE(status.cause.find("schema version 3"), std::string::npos) << status.cause;
    EXPECT_NE(status.cause.find("versions up to 2"), std::string::npos) << status.cause;
    // A fresh connection reads the file again: the refused open must not have put the version back
    // to 2.
    EXPECT_EQ(TRawDatabase(file).single("SELECT version FROM schema_version"), "3");
}

TEST_F(SchemaTest, AnSqliteFileOfSomethingElseIsNoRegistry) {
    registry.reset();
    const auto other = folder / "other.sqlite";
    // The temporary closes at the end of this statement, so the table is in the file and no
    // connection is left when the store opens it.
    ASSERT_EQ(TRawDatabase(other, true).exec("CREATE TABLE t (x)"), SQLITE_OK);
    TRegistryStatus status;
    EXPECT_EQ(TSqliteStore::open(other, status), nullptr);
    EXPECT_EQ(status.fault, TRegistryFault::damaged);
    EXPECT_NE(status.cause.find("not a registry"), std::string::npos) << status.cause;
}

// The steps of a later version run in one transaction on top of the file's own: an older file
// is brought up, and a step that fails leaves it as it was.
TEST_F(SchemaTest, AnOlderFileIsUpgradedInOneTransaction) {
    registry.reset();
    std::vector<TSchemaStep> withLeases = TSqliteSchema::steps();
    withLeases.push_back({3, "CREATE TABLE lease (value TEXT PRIMARY KEY, until TEXT NOT NULL);"
                             "ALTER TABLE held ADD COLUMN lease_until TEXT;"});
    std::vector<TSchemaStep> broken = TSqliteSchema::steps();
    // The first statement succeeds and the second fails, so the step stops half done: the lease
    // table must go again with the rollback.
    broken.push_back(
        {3, "CREATE TABLE lease (value TEXT PRIMARY KEY); INSERT INTO no_such_table VALUES (1);"});
    {
        TSqliteConnection connection(file, std::chrono::milliseconds(100));
        EXPECT_THROW(TSqliteSchema::bring(connection, broken), TSqliteError);
        EXPECT_EQ(TSqliteSchema::version(connection), 2);
        EXPECT_EQ(connection.single("SELECT count(*) FROM sqlite_schema WHERE name = 'lease'"),
                  "0");
        // Creates the same lease table, so it would fail here too if the broken step had left one
        // behind.
        TSqliteSchema::bring(connection, withLeases);
        EXPECT_EQ(TSqliteSchema::version(connection), 3);
        EXPECT_EQ(connection.single("SELECT count(*) FROM pragma_table_info('held') WHERE name "
                                    "= 'lease_until'"),
                  "1");
    }
    // This program knows version 2 only.
    TRegistryStatus status;
    EXPECT_EQ(TSqliteStore::open(file, status), nullptr);
    EXPECT_EQ(status.fault, TRegistryFault::newerSchema);
}

// A file of version 1 (the history's result without 'interrupted') gets version 2 at its open:
// the history table made again with every row as it was, its seq counter, its indexes and
// its triggers.
TEST_F(SchemaTest, AVersion1FileIsBroughtUpKeepingItsRows) {
    registry.reset();
    // The -wal and -shm files go with the database, since a WAL left beside a new file of the same
    // name belongs to the old one. remove() on a path that is not there returns false and does not
    // throw.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix);
    }
    const std::string interruptedRow =
        "INSERT INTO history (id, time, station, user_name, result, status, program, "
        "program_version) VALUES ('i1', '2027-01-02T12:00:03.000Z', 'RAW', 'ann', "
        "'interrupted', 20, 'x', '1')";
    // single() gives one value, so the rows are folded into one string in seq order. ifnull
    // matters because || with a NULL gives NULL, and group_concat skips NULLs: a row without a
    // serial would vanish from the comparison.
    const std::string rows = "SELECT group_concat(seq || ' ' || id || ' ' || result || ' ' || "
                             "status || ' ' || ifnull(serial, '-'), ', ') FROM "
                             "(SELECT * FROM history ORDER BY seq)";
    ASSERT_EQ(TRawDatabase(file, true).exec("PRAGMA journal_mode = WAL"), SQLITE_OK);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    try {
        TSqliteConnection connection(file, std::chrono::milliseconds(100));
        // Applying the first step alone leaves a file of version 1, made with the program's own
        // statements for that version.
        TSqliteSchema::bring(connection, {TSqliteSchema::steps().front()});
    } catch (const TSqliteError& error) {
        FAIL() << error.status.cause;
    }
    std::string before;
    {
        TRawDatabase raw(file);
        for (const char* row :
             {"INSERT INTO history (id, time, station, user_name, serial, result, status, program, "
              "program_version) VALUES ('p1', '2027-01-02T12:00:00.000Z', 'RAW', 'ann', 'S1', "
              "'programmed', 0, 'x', '1')",
              "INSERT INTO history (id, time, station, user_name, serial, result, status, program, "
              "program_version) VALUES ('s2', '2027-01-02T12:00:01.000Z', 'RAW', 'ann', 'S2', "
              "'suspect', 17, 'x', '1')",
              "INSERT INTO held (kind, value, field, serial, state, record_id, station, time) "
              "VALUES ('address', '001000007', 'codeA', 'S2', 'suspect', 's2', 'RAW', "
              "'2027-01-02T12:00:01.000Z')"}) {
            ASSERT_EQ(raw.exec(row), SQLITE_OK) << raw.error();
        }
        // What version 2 is for.
        EXPECT_EQ(raw.exec(interruptedRow), SQLITE_CONSTRAINT_CHECK);
        // Kept for the comparison after the upgrade; the literal below pins its form: seq, id,
        // result, status and serial of two rows.
        before = raw.single(rows);
        ASSERT_EQ(before, "1 p1 programmed 0 S1, 2 s2 suspect 17 S2");
    }
    // The upgrade happens in here: opening the store brings the file from version 1 to 2.
    registry = open();
    ASSERT_NE(registry, nullptr);
    TRawDatabase raw(file);
    EXPECT_EQ(raw.single("SELECT version FROM schema_version"), "2");
    EXPECT_EQ(raw.single(rows), before);
    EXPECT_EQ(raw.single("SELECT count(*) FROM held WHERE serial = 'S2'"), "1");
    // Indexes that SQLite makes itself for a UNIQUE or PRIMARY KEY have a NULL sql and are left
    // out; sorting the names gives one fixed string.
    EXPECT_EQ(raw.single("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema "
                         "WHERE tbl_name = 'history' AND type IN ('index', 'trigger') AND sql "
                         "IS NOT NULL ORDER BY name)"),
              "history_code_a history_code_b history_inventory history_no_delete "
              "history_no_update history_serial history_time");
    EXPECT_EQ(raw.single("SELECT count(*) FROM sqlite_schema WHERE name = 'history_v2'"), "0");
    // SQLite triggers fire per row, so this statement and the next are refused only while the
    // table has rows.
    EXPECT_EQ(raw.exec("DELETE FROM history"), SQLITE_CONSTRAINT_TRIGGER);
    EXPECT_EQ(raw.exec("UPDATE history SET status = 1"), SQLITE_CONSTRAINT_TRIGGER);
    EXPECT_EQ(raw.exec(interruptedRow), SQLITE_OK) << raw.error();
    // The list of results is wider but still closed: 'interrupted' gets in, an unknown 'lost' does
    // not.
    EXPECT_EQ(raw.exec("INSERT INTO history (id, time, station, user_name, result, status, "
                       "program, program_version) VALUES ('u1', '2027-01-02T12:00:04.000Z', "
                       "'RAW', 'ann', 'lost', 0, 'x', '1')"),
              SQLITE_CONSTRAINT_CHECK);
    // The new row comes after the old ones, and the registry reads them all.
    EXPECT_EQ(raw.single("SELECT seq FROM history WHERE id = 'i1'"), "3");
    std::vector<TRegistryRecord> history;
    ASSERT_TRUE(registry->history("", history).ok());
    // Newest first: 'i1' with seq 3 is at index 0, and 'p1' with seq 1 and serial S1 at index 2.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].result, TRecordResult::interrupted);
    EXPECT_EQ(history[2].serial, "S1");
}

// Every result the program knows goes into the newest schema: a new one needs a new version
// of it (and of every other store's).
TEST_F(SchemaTest, EveryResultGoesIntoTheHistory) {
    TRawDatabase raw(file);
    // Goes over the enum by number, from 0 to interrupted; a result added after that one is
    // reached only when this bound moves with it.
    for (int i = 0; i <= static_cast<int>(TRecordResult::interrupted); ++i) {
        const std::string name(resultName(static_cast<TRecordResult>(i)));
        SCOPED_TRACE(name);
        EXPECT_EQ(resultFromName(name), static_cast<TRecordResult>(i));
        EXPECT_EQ(raw.exec("INSERT INTO history (id, time, station, user_name, result, status, "
                           "program, program_version) VALUES ('r" +
                           std::to_string(i) + "', '2027-01-02T12:00:00.000Z', 'RAW', 'ann', '" +
                           name + "', 0, 'x', '1')"),
                  SQLITE_OK)
            << raw.error();
    }
}

TEST_F(SchemaTest, AnEmptyFileGetsEveryStep) {
    registry.reset();
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    // With the file gone, the open starts from nothing and has to run the steps of versions 1 and
    // 2 in turn.
    registry = open();
    ASSERT_NE(registry, nullptr);
    TRawDatabase raw(file);
    for (const char* table : {"held", "history", "schema_version"}) {
        EXPECT_EQ(raw.single(std::string("SELECT count(*) FROM sqlite_schema WHERE type = "
                                         "'table' AND name = '") +
                             table + "'"),
                  "1")
            << table;
    }
}

// The rules hold in the file itself, for any program that writes it (HeldInsertCases.h).
int sqliteAnswer(TInsertAnswer answer) {
    // The extended code names the rule that refused the row: the primary key for a number already
    // held, a CHECK for a bad form. As primary codes both would be SQLITE_CONSTRAINT.
    switch (answer) {
    case TInsertAnswer::accepted:
        return SQLITE_OK;
    case TInsertAnswer::numberHeld:
        return SQLITE_CONSTRAINT_PRIMARYKEY;
    case TInsertAnswer::malformed:
        return SQLITE_CONSTRAINT_CHECK;
    }
    // No SQLite result code is negative, so an answer outside the enum cannot match.
    return -1;
}

class HeldTableTest : public SqliteFixture, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(HeldTableTest, HoldsItsKeyAndForms) {
    // Puts held rows into the new file first; without them a numberHeld case would find no key to
    // collide with.
    ASSERT_TRUE(registry->claim("S1", pagerNumbers("0000000100", 1000007), false).granted());
    TRawDatabase raw(file);
    // The case's values fill the first five columns, kind to state; the last three are the same
    // for each case.
    const int code = raw.exec(std::string("INSERT INTO held (kind, value, field, serial, state, "
                                          "record_id, station, time) VALUES (") +
                              GetParam().values + ", 'r', 'RAW', '2027-01-02T12:00:00.000Z')");
    EXPECT_EQ(code, sqliteAnswer(GetParam().answer)) << raw.error();
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldTableTest, ::testing::ValuesIn(insertCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchemaTest, TheHistoryCannotBeChangedOrDeleted) {
    const TClaimResult claim = registry->claim("S1", pagerNumbers("0000000100", 1000007), false);
    ASSERT_TRUE(claim.granted());
    ASSERT_TRUE(registry->settle(claim.claim, TOutcome::programmed(), {}).ok());
    TRawDatabase raw(file);
    // Settling wrote this row, and the triggers need one to fire on.
    ASSERT_EQ(raw.single("SELECT count(*) FROM history"), "1");
    for (const char* sql : {"UPDATE history SET result = 'failed'", "DELETE FROM history"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(raw.exec(sql), SQLITE_CONSTRAINT_TRIGGER);
        EXPECT_NE(raw.error().find("append-only"), std::string::npos) << raw.error();
    }
    EXPECT_EQ(raw.single("SELECT result FROM history"), "programmed");
    // Appending stays possible: a correction is a new row.
    EXPECT_EQ(raw.exec("INSERT INTO history (id, time, station, user_name, result, status, "
                       "program, program_version) VALUES ('c1', '2027-01-02T12:00:01.000Z', "
                       "'RAW', 'ann', 'released', 0, 'sqlite3', '3')"),
              SQLITE_OK)
        << raw.error();
}

TEST_F(SchemaTest, RecordIdsAreUnique) {
    TRawDatabase raw(file);
    const std::string row = "INSERT INTO history (id, time, station, user_name, result, status, "
                            "program, program_version) VALUES ('same', "
                            "'2027-01-02T12:00:01.000Z', 'RAW', 'ann', 'released', 0, 'x', '1')";
    EXPECT_EQ(raw.exec(row), SQLITE_OK) << raw.error();
    // The same row went in once, so only its id can be refused now. UNIQUE and not PRIMARYKEY,
    // because id is not the table's primary key.
    EXPECT_EQ(raw.exec(row), SQLITE_CONSTRAINT_UNIQUE);
}

} // namespace
