#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Who writes the records: the station (VORPAGER_STATION, else the host name), the user (the
// password file's name of this user), and the program with its version.
struct TRegistryIdentity {
    std::string station;
    std::string user;
    std::string program;
    std::string programVersion;

    static TRegistryIdentity current(std::string program, std::string programVersion);
};

// Which registry a program uses: none (off), an SQLite file, or a PostgreSQL server that
// several stations share. By default registry.sqlite beside the backups folder: the
// programmer's own directory, or $XDG_STATE_HOME/vorpager/ when it is installed
// (TRunPlaces::backups gives the backups folder). VORPAGER_REGISTRY names another place:
//   off                              no registry: nothing is claimed or recorded
//   postgresql://... or postgres://  a server, by libpq's connection URI
//   key=value ...                    a server, by libpq's connection string ("host=db
//                                    dbname=pagers"): a value that begins with a word and '='
//   anything else                    a file (write ./NAME for a file whose name looks like
//                                    key=value)
//
//     const auto settings = TRegistrySettings::fromEnvironment(places.backups, "vorpager-cpg",
//                                                              version);
//     registry = openRegistry(settings, status);            // registry/open
struct TRegistrySettings {
    static constexpr const char* fileName = "registry.sqlite";
    static constexpr const char* variable = "VORPAGER_REGISTRY";
    static constexpr const char* stationVariable = "VORPAGER_STATION";

    bool off = false;
    // The SQLite file; with a server, the station's own file beside the backups, which the
    // server store leaves alone.
    std::filesystem::path file;
    // The server's libpq connection string or URI; empty for the file.
    std::string server;
    TRegistryIdentity identity;

    bool onServer() const { return !off && !server.empty(); }
    // Where the registry is, for people: the file, the connection string, or "off".
    std::string where() const;

    // Sets off, file or server from a value of VORPAGER_REGISTRY; an empty value keeps `file`.
    void choose(std::string_view value);
    // A value that names a server: a postgresql:// or postgres:// URI, or a key=value string.
    static bool isServer(std::string_view value);

    static TRegistrySettings fromEnvironment(const std::filesystem::path& backupsFolder,
                                             std::string program, std::string programVersion);
};
