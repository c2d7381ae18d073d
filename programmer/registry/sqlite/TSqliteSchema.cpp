#include "programmer/registry/sqlite/TSqliteSchema.h"

#include "programmer/registry/sqlite/TSqliteConnection.h"

#include <string>

namespace {

// Version 1. The held numbers: one row per number under the unique key (kind, value), an
// address as nine digits whether the pager has it as Code A or Code B. The history: appended
// to only, which the two triggers hold against any program that writes the file.
constexpr std::string_view version1 = R"sql(
CREATE TABLE held (
    kind TEXT NOT NULL CHECK (kind IN ('inventory', 'address')),
    value TEXT NOT NULL,
    field TEXT NOT NULL CHECK (field IN ('inventory', 'codeA', 'codeB')),
    serial TEXT NOT NULL CHECK (serial <> ''),
    state TEXT NOT NULL CHECK (state IN ('claimed', 'programmed', 'suspect', 'leased')),
    record_id TEXT NOT NULL,
    station TEXT NOT NULL,
    time TEXT NOT NULL,
    PRIMARY KEY (kind, value),
    CHECK ((kind = 'inventory') = (field = 'inventory')),
    CHECK (kind <> 'address' OR (length(value) = 9 AND value NOT GLOB '*[^0-9]*'
                                 AND value <> '000000000')),
    CHECK (kind <> 'inventory' OR (value <> '' AND value = trim(value)))
) WITHOUT ROWID;
CREATE INDEX held_serial ON held (serial);

CREATE TABLE history (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    time TEXT NOT NULL,
    station TEXT NOT NULL,
    user_name TEXT NOT NULL,
    port TEXT,
    device TEXT,
    serial TEXT,
    software INTEGER,
    inventory TEXT,
    code_a TEXT,
    phase_a INTEGER,
    frame_a INTEGER,
    code_b TEXT,
    frame_b INTEGER,
    code_b_type TEXT CHECK (code_b_type IN ('individual', 'group')),
    frequency INTEGER,
    archive TEXT,
    image BLOB CHECK (image IS NULL OR length(image) = 256),
    backup TEXT,
    result TEXT NOT NULL CHECK (result IN ('programmed', 'failed', 'suspect', 'released')),
    status INTEGER NOT NULL,
    reused TEXT,
    run_id TEXT,
    program TEXT NOT NULL,
    program_version TEXT NOT NULL
);
CREATE INDEX history_serial ON history (serial);
CREATE INDEX history_inventory ON history (inventory);
CREATE INDEX history_code_a ON history (code_a);
CREATE INDEX history_code_b ON history (code_b);
CREATE INDEX history_time ON history (time);
CREATE TRIGGER history_no_update BEFORE UPDATE ON history
BEGIN SELECT RAISE(ABORT, 'the history is append-only: a correction is a new row'); END;
CREATE TRIGGER history_no_delete BEFORE DELETE ON history
BEGIN SELECT RAISE(ABORT, 'the history is append-only: a correction is a new row'); END;
)sql";

// Version 2: the history's result may be 'interrupted'. SQLite cannot change a CHECK in place:
// the table is made again under a new name, takes every row with its seq (and the counter of
// AUTOINCREMENT, so that no seq is given twice), replaces the old one, and gets its indexes
// and triggers back.
constexpr std::string_view version2 = R"sql(
CREATE TABLE history_v2 (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    time TEXT NOT NULL,
    station TEXT NOT NULL,
    user_name TEXT NOT NULL,
    port TEXT,
    device TEXT,
    serial TEXT,
    software INTEGER,
    inventory TEXT,
    code_a TEXT,
    phase_a INTEGER,
    frame_a INTEGER,
    code_b TEXT,
    frame_b INTEGER,
    code_b_type TEXT CHECK (code_b_type IN ('individual', 'group')),
    frequency INTEGER,
    archive TEXT,
    image BLOB CHECK (image IS NULL OR length(image) = 256),
    backup TEXT,
    result TEXT NOT NULL CHECK (result IN ('programmed', 'failed', 'suspect', 'released',
                                           'interrupted')),
    status INTEGER NOT NULL,
    reused TEXT,
    run_id TEXT,
    program TEXT NOT NULL,
    program_version TEXT NOT NULL
);
INSERT INTO history_v2 SELECT * FROM history ORDER BY seq;
DELETE FROM sqlite_sequence WHERE name = 'history_v2';
INSERT INTO sqlite_sequence (name, seq) SELECT 'history_v2', seq FROM sqlite_sequence
    WHERE name = 'history';
DROP TABLE history;
ALTER TABLE history_v2 RENAME TO history;
CREATE INDEX history_serial ON history (serial);
CREATE INDEX history_inventory ON history (inventory);
CREATE INDEX history_code_a ON history (code_a);
CREATE INDEX history_code_b ON history (code_b);
CREATE INDEX history_time ON history (time);
CREATE TRIGGER history_no_update BEFORE UPDATE ON history
BEGIN SELECT RAISE(ABORT, 'the history is append-only: a correction is a new row'); END;
CREATE TRIGGER history_no_delete BEFORE DELETE ON history
BEGIN SELECT RAISE(ABORT, 'the history is append-only: a correction is a new row'); END;
)sql";

// Rolls back a transaction that did not commit. BEGIN IMMEDIATE takes the write lock; a plain
// BEGIN reads one snapshot in all its statements.
class TSchemaTransaction {
public:
    explicit TSchemaTransaction(TSqliteConnection& connection,
                                const char* begin = "BEGIN IMMEDIATE")
        : connection_(connection) {
        connection_.exec(begin);
    }
    ~TSchemaTransaction() {
        if (open_) {
            try {
                connection_.exec("ROLLBACK");
            } catch (const TSqliteError&) {
                // A failed statement may have ended the transaction already.
            }
        }
    }
    TSchemaTransaction(const TSchemaTransaction&) = delete;
    TSchemaTransaction& operator=(const TSchemaTransaction&) = delete;
    void commit() {
        connection_.exec("COMMIT");
        open_ = false;
    }

private:
    TSqliteConnection& connection_;
    bool open_ = true;
};

// The version found, unless it is newer than the program knows.
int refuseNewer(TSqliteConnection& connection, int found, int known) {
    if (found > known) {
        throw TSqliteError{TRegistryStatus::failure(
            TRegistryFault::newerSchema,
            connection.location() + ": the registry has schema version " + std::to_string(found) +
                ", written by a newer VORPAGER; this program knows versions up to " +
                std::to_string(known) + " and leaves the file alone")};
    }
    return found;
}

} // namespace

const std::vector<TSchemaStep>& TSqliteSchema::steps() {
    static const std::vector<TSchemaStep> all = {{1, version1}, {2, version2}};
    return all;
}

int TSqliteSchema::knownVersion() {
    return steps().back().version;
}

int TSqliteSchema::version(TSqliteConnection& connection) {
    const bool versioned = connection.single("SELECT count(*) FROM sqlite_schema WHERE type = "
                                             "'table' AND name = 'schema_version'") == "1";
    if (!versioned) {
        if (connection.single("SELECT count(*) FROM sqlite_schema") != "0") {
            throw TSqliteError{TRegistryStatus::failure(
                TRegistryFault::damaged, connection.location() +
                                             ": an SQLite database of something else, not a "
                                             "registry (it has no schema_version table)")};
        }
        return 0;
    }
    const std::string rows = connection.single("SELECT count(*) FROM schema_version");
    const std::string value = connection.single("SELECT version FROM schema_version");
    if (rows != "1" || value.empty() ||
        value.find_first_not_of("0123456789") != std::string::npos) {
        throw TSqliteError{TRegistryStatus::failure(
            TRegistryFault::damaged, connection.location() +
                                         ": the registry is damaged (its schema_version table does "
                                         "not hold one version)")};
    }
    return std::stoi(value);
}

int TSqliteSchema::bring(TSqliteConnection& connection, const std::vector<TSchemaStep>& steps) {
    const int known = steps.empty() ? 0 : steps.back().version;
    // Most opens find the file as it should be and take no write lock. The version's
    // statements read one snapshot: between two of them another program may make the tables.
    TSchemaTransaction read(connection, "BEGIN");
    const int current = version(connection);
    read.commit();
    if (refuseNewer(connection, current, known) == known) {
        return known;
    }
    TSchemaTransaction upgrade(connection);
    // Read again under the lock: another program may have brought it up meanwhile.
    const int found = refuseNewer(connection, version(connection), known);
    if (found == known) {
        return known;
    }
    if (found == 0) {
        connection.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)");
        connection.exec("INSERT INTO schema_version (version) VALUES (0)");
    }
    for (const TSchemaStep& step : steps) {
        if (step.version > found) {
            connection.exec(step.sql);
        }
    }
    connection.exec("UPDATE schema_version SET version = " + std::to_string(known));
    upgrade.commit();
    return found;
}
