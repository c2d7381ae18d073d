/*
 * Creates, upgrades and checks the registry's tables on a PostgreSQL server. The schema is a list
 * of numbered SQL steps: version() reads how far a database has come, expect() turns a mismatch
 * into a TPgError, and bring() runs the steps still to do. The version stands in the one-row table
 * schema_version and is read anew each time, not kept in memory. bring() and grant() each work
 * inside a TSchemaTransaction, so that a throw halfway rolls back what they did.
 */
#include "programmer/registry/postgres/TPostgresSchema.h"

#include "programmer/registry/postgres/TPgConnection.h"

#include <libpq-fe.h>

namespace {

// Version 1: the tables of the SQLite registry, with the server's types. The held numbers:
// one row per number under the primary key (kind, value), an address as nine digits whether
// the pager has it as Code A or Code B, so that no two rows anywhere hold one number. The
// history: appended to only, which the triggers hold even for the tables' owner, and the
// stations' role gets no UPDATE or DELETE on it (grant).
constexpr std::string_view version1 = R"sql(
CREATE TABLE held (
    kind text NOT NULL CHECK (kind IN ('inventory', 'address')),
    value text NOT NULL,
    field text NOT NULL CHECK (field IN ('inventory', 'codeA', 'codeB')),
    serial text NOT NULL CHECK (serial <> ''),
    state text NOT NULL CHECK (state IN ('claimed', 'programmed', 'suspect', 'leased')),
    record_id text NOT NULL,
    station text NOT NULL,
    time timestamptz NOT NULL,
    CONSTRAINT held_number PRIMARY KEY (kind, value),
    CHECK ((kind = 'inventory') = (field = 'inventory')),
    CHECK (kind <> 'address' OR (value ~ '^[0-9]{9}$' AND value <> '000000000')),
    CHECK (kind <> 'inventory' OR (value <> '' AND value = btrim(value, ' ')))
);
CREATE INDEX held_serial ON held (serial);

CREATE TABLE history (
    seq bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    id text NOT NULL CONSTRAINT history_id UNIQUE,
    time timestamptz NOT NULL,
    station text NOT NULL,
    user_name text NOT NULL,
    port text,
    device text,
    serial text,
    software integer,
    inventory text,
    code_a text,
    phase_a integer,
    frame_a integer,
    code_b text,
    frame_b integer,
    code_b_type text CHECK (code_b_type IN ('individual', 'group')),
    frequency bigint,
    archive text,
    image bytea CHECK (image IS NULL OR octet_length(image) = 256),
    backup text,
    result text NOT NULL CHECK (result IN ('programmed', 'failed', 'suspect', 'released')),
    status integer NOT NULL,
    reused text,
    run_id text,
    program text NOT NULL,
    program_version text NOT NULL
);
CREATE INDEX history_serial ON history (serial);
CREATE INDEX history_inventory ON history (inventory);
CREATE INDEX history_code_a ON history (code_a);
CREATE INDEX history_code_b ON history (code_b);
CREATE INDEX history_time ON history (time);

CREATE FUNCTION history_append_only() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'the history is append-only: a correction is a new row'
        USING ERRCODE = 'restrict_violation';
END
$$;
CREATE TRIGGER history_no_change BEFORE UPDATE OR DELETE ON history
    FOR EACH ROW EXECUTE FUNCTION history_append_only();
CREATE TRIGGER history_no_truncate BEFORE TRUNCATE ON history
    FOR EACH STATEMENT EXECUTE FUNCTION history_append_only();
REVOKE ALL ON held, history FROM PUBLIC;
)sql";

// Version 2: the history's result may be 'interrupted' (a programming a signal stopped before
// the codeplug went out). The server changes the CHECK in place; the rows are checked again.
constexpr std::string_view version2 = R"sql(
ALTER TABLE history DROP CONSTRAINT history_result_check,
    ADD CONSTRAINT history_result_check CHECK (result IN ('programmed', 'failed', 'suspect',
                                                          'released', 'interrupted'));
)sql";

// What a station may do, table by table.
constexpr std::string_view stationPrivileges[][2] = {
    {"SELECT", "schema_version"},
    {"SELECT, INSERT, UPDATE, DELETE", "held"},
    {"SELECT, INSERT", "history"},
};

// Any number, the same in every program: the lock that keeps two inits apart.
constexpr const char* initLock = "SELECT pg_advisory_xact_lock(7316400221)";

// Rolls back a transaction that did not commit.
class TSchemaTransaction {
public:
    // When BEGIN throws, the object was never made: its destructor does not run and no ROLLBACK is
    // sent.
    explicit TSchemaTransaction(TPgConnection& connection) : connection_(connection) {
        connection_.exec("BEGIN", "upgrading the schema");
    }
    ~TSchemaTransaction() {
        // This often runs while a TPgError is already on its way up, and an exception leaving a
        // destructor ends the program, so one from ROLLBACK is caught here.
        if (open_ && !connection_.lost()) {
            try {
                connection_.exec("ROLLBACK");
            } catch (const TPgError&) {
                // The connection broke meanwhile: the server rolls back on its own.
            }
        }
    }
    TSchemaTransaction(const TSchemaTransaction&) = delete;
    TSchemaTransaction& operator=(const TSchemaTransaction&) = delete;
    void commit() {
        connection_.exec("COMMIT", "upgrading the schema");
        // Cleared only after COMMIT has returned: when exec throws, the destructor still tries to
        // roll back.
        open_ = false;
    }

private:
    TPgConnection& connection_;
    bool open_ = true;
};

// Puts the server's location before the cause, so that the message tells which database it is
// about.
[[noreturn]] void refuse(TRegistryFault fault, const TPgConnection& connection,
                         const std::string& cause) {
    throw TPgError{TRegistryStatus::failure(fault, connection.location() + ": " + cause)};
}

} // namespace

// The order matters: ascending, with the newest step last, since knownVersion() and bring() take
// the last one's number as the target. A database that has a step does not run it again, so a
// change to the tables needs a new step, not an edit of an old one.
const std::vector<TPgSchemaStep>& TPostgresSchema::steps() {
    static const std::vector<TPgSchemaStep> all = {{1, version1}, {2, version2}};
    return all;
}

int TPostgresSchema::knownVersion() {
    return steps().back().version;
}

// to_regclass gives NULL for a name it does not find. Selecting from a missing table would be an
// error instead, and inside bring() an error aborts the whole transaction.
int TPostgresSchema::version(TPgConnection& connection) {
    if (connection.single("SELECT to_regclass('schema_version') IS NOT NULL") != "t") {
        // Without this question such a database would count as empty, and step 1 would run its
        // CREATE TABLE against tables that are something else's.
        if (connection.single("SELECT to_regclass('held') IS NOT NULL OR "
                              "to_regclass('history') IS NOT NULL") == "t") {
            refuse(TRegistryFault::damaged, connection,
                   "the database has tables named held or history but no schema_version: it "
                   "holds something else, not a registry");
        }
        return 0;
    }
    const std::string rows = connection.single("SELECT count(*) FROM schema_version");
    const std::string value = connection.single("SELECT version FROM schema_version");
    // One row holding digits alone passes: "2" does, "-1" does not, and neither does a table with
    // no row or with two.
    if (rows != "1" || value.empty() ||
        value.find_first_not_of("0123456789") != std::string::npos) {
        refuse(TRegistryFault::damaged, connection,
               "the registry is damaged (its schema_version table does not hold one version)");
    }
    return std::stoi(value);
}

// With the two steps above, 2 returns quietly, 0 and 1 throw olderSchema and 3 throws newerSchema.
// 0 is tested first because it is also below the known version, but needs the message about
// creating instead of upgrading.
void TPostgresSchema::expect(TPgConnection& connection, int found) {
    const int known = knownVersion();
    if (found == 0) {
        refuse(TRegistryFault::olderSchema, connection,
               "the database holds no registry yet: vorpager-cpg registry init, as a role that "
               "may create tables in it, makes one");
    }
    if (found < known) {
        refuse(TRegistryFault::olderSchema, connection,
               "the registry has schema version " + std::to_string(found) +
                   "; this program knows version " + std::to_string(known) +
                   ": vorpager-cpg registry init upgrades it (stations of the older version "
                   "then refuse it)");
    }
    if (found > known) {
        refuse(TRegistryFault::newerSchema, connection,
               "the registry has schema version " + std::to_string(found) +
                   ", written by a newer VORPAGER; this program knows versions up to " +
                   std::to_string(known) + " and leaves the database alone");
    }
}

// A database at version 1 gets step 2 alone, has its row set to 2, and 1 is returned; an empty one
// gets both steps and returns 0. Tables and version number change in the same transaction, so they
// cannot disagree after a failure.
int TPostgresSchema::bring(TPgConnection& connection, const std::vector<TPgSchemaStep>& steps) {
    const int known = steps.empty() ? 0 : steps.back().version;
    TSchemaTransaction upgrade(connection);
    // Must come before the version is read: a second init waits here and, at the server's default
    // isolation, then sees the version the first one committed instead of running the same steps
    // again. The lock goes with the transaction, at commit or rollback.
    connection.exec(initLock, "waiting for another registry init");
    const int found = version(connection);
    if (found > known) {
        refuse(TRegistryFault::newerSchema, connection,
               "the registry has schema version " + std::to_string(found) +
                   ", written by a newer VORPAGER; this program knows versions up to " +
                   std::to_string(known) + " and leaves the database alone");
    }
    if (found == known) {
        // Nothing was changed; this ends the transaction and with it the lock.
        upgrade.commit();
        return found;
    }
    if (found == 0) {
        // The index is on the constant true, so that two rows would have the same key: a second
        // INSERT fails. The row starts at 0 to give the UPDATE below something to change.
        connection.exec("CREATE TABLE schema_version (version integer NOT NULL); "
                        "CREATE UNIQUE INDEX schema_version_one_row ON schema_version ((true)); "
                        "REVOKE ALL ON schema_version FROM PUBLIC; "
                        "INSERT INTO schema_version (version) VALUES (0)",
                        "creating the schema");
    }
    for (const TPgSchemaStep& step : steps) {
        // Steps up to `found` are in the database already; step 1, for one, would fail on its
        // CREATE TABLE.
        if (step.version > found) {
            connection.exec(step.sql, "schema version " + std::to_string(step.version));
        }
    }
    connection.exec("UPDATE schema_version SET version = " + std::to_string(known),
                    "upgrading the schema");
    upgrade.commit();
    return found;
}

void TPostgresSchema::grant(TPgConnection& connection, const std::string& role) {
    // A role is an identifier here, which cannot be sent as a query parameter. libpq adds the
    // double quotes itself and doubles those within the name.
    char* quoted = PQescapeIdentifier(connection.handle(), role.c_str(), role.size());
    if (quoted == nullptr) {
        refuse(TRegistryFault::failed, connection, "the role's name cannot be quoted");
    }
    const std::string name = quoted;
    // Freed at once, before the calls below that may throw.
    PQfreemem(quoted);
    std::string sql;
    for (const auto& [privileges, table] : stationPrivileges) {
        sql +=
            "GRANT " + std::string(privileges) + " ON " + std::string(table) + " TO " + name + "; ";
    }
    // The check below runs in the same transaction as the grants: it sees them before they are
    // committed, and a refusal takes back those that worked.
    TSchemaTransaction granting(connection);
    connection.exec(sql, "granting the stations' privileges to " + role);
    // A role that does not own the tables grants nothing, with a mere warning.
    for (const auto& [privileges, table] : stationPrivileges) {
        // Asked one at a time, because has_table_privilege is true for a list as soon as one of
        // its privileges is held. "SELECT, INSERT" has its comma at 6, so the rest starts at 8:
        // the entries must be parted by a comma and exactly one space.
        std::string_view list = privileges;
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            const std::string_view privilege = list.substr(0, comma);
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 2);
            const std::string literal = "'" + std::string(privilege) + "'";
            // Here the role is a value, not an identifier, and needs the quoting of a literal.
            char* roleText = PQescapeLiteral(connection.handle(), role.c_str(), role.size());
            const std::string roleLiteral = roleText != nullptr ? roleText : "''";
            PQfreemem(roleText);
            // This asks what the role can do, not who granted it: a privilege it has through
            // membership in another role counts too.
            if (connection.single("SELECT has_table_privilege(" + roleLiteral + ", '" +
                                  std::string(table) + "', " + literal + ")") != "t") {
                refuse(TRegistryFault::readOnly, connection,
                       "the stations' privileges could not be granted to " + role +
                           ": only the owner of the registry's tables can grant them");
            }
        }
    }
    granting.commit();
}
