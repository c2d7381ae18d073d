#pragma once

#include <string_view>
#include <vector>

class TSqliteConnection;

// One step of the registry's schema: the statements that bring a file of version - 1 to
// `version`. Step 1 makes the tables of an empty file.
struct TSchemaStep {
    int version;
    std::string_view sql;
};

// The registry's tables and their versions. The version is kept in the table schema_version
// (one row). Opening a file brings it to the newest version this program knows, all steps in
// one transaction: a file of a newer version is refused with a message naming both versions,
// and a failed step leaves the file as it was.
class TSqliteSchema {
public:
    // The steps of this program, oldest first.
    static const std::vector<TSchemaStep>& steps();
    static int knownVersion();

    // The version the file holds: 0 for a file without tables. Throws TSqliteError
    // (TRegistryFault::damaged) for an SQLite file of something else.
    static int version(TSqliteConnection& connection);
    // Brings the file to the last of `steps`; the version it had. Throws TSqliteError:
    // newerSchema for a newer file, or whatever a step failed with.
    static int bring(TSqliteConnection& connection,
                     const std::vector<TSchemaStep>& steps = TSqliteSchema::steps());
};
