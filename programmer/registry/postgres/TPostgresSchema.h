#pragma once

#include <string>
#include <string_view>
#include <vector>

class TPgConnection;

// One step of the server's schema: the statements that bring a database of version - 1 to
// `version`. Step 1 makes the tables of a database without a registry.
struct TPgSchemaStep {
    int version;
    std::string_view sql;
};

// The registry's tables on a PostgreSQL server and their versions, kept in the table
// schema_version (one row). Stations never change the schema: they use a database whose
// version is this program's and refuse any other, naming it. `vorpager-cpg registry init`
// (bring) creates the tables or upgrades them, every missing step in one transaction, and
// grants a role of the stations what they need (grant).
class TPostgresSchema {
public:
    static const std::vector<TPgSchemaStep>& steps();
    static int knownVersion();

    // The version the database holds: 0 when it has no registry. Throws TPgError: damaged for
    // a database with tables of the registry's names but no schema_version.
    static int version(TPgConnection& connection);
    // Throws TPgError unless `found` is the known version: olderSchema (0: none yet, or
    // older: registry init) or newerSchema, each naming the versions.
    static void expect(TPgConnection& connection, int found);
    // Brings the database to the last of `steps`, in one transaction that waits for any other
    // init; the version it had. Throws TPgError: newerSchema, or what a step failed with.
    static int bring(TPgConnection& connection,
                     const std::vector<TPgSchemaStep>& steps = TPostgresSchema::steps());
    // A station's privileges on the tables, to a role (a group of the stations' login roles):
    // read the version, read and change the held numbers, read and append to the history,
    // never change or delete it. Throws TPgError.
    static void grant(TPgConnection& connection, const std::string& role);
};
