#pragma once

#include <filesystem>
#include <string>

// Who writes the records: the station (VORPAGER_STATION, else the host name), the user (the
// password file's name of this user), and the program with its version.
struct TRegistryIdentity {
    std::string station;
    std::string user;
    std::string program;
    std::string programVersion;

    static TRegistryIdentity current(std::string program, std::string programVersion);
};

// Which registry a program uses. By default registry.sqlite beside the backups folder: the
// programmer's own directory, or $XDG_STATE_HOME/vorpager/ when it is installed
// (TRunPlaces::backups gives the backups folder). VORPAGER_REGISTRY=PATH names another file,
// VORPAGER_REGISTRY=off turns the registry off: nothing is claimed or recorded.
//
//     const auto settings = TRegistrySettings::fromEnvironment(places.backups, "vorpager-cpg",
//                                                              version);
//     if (!settings.off) { registry = openRegistry(settings, status); }   // registry/sqlite
struct TRegistrySettings {
    static constexpr const char* fileName = "registry.sqlite";
    static constexpr const char* variable = "VORPAGER_REGISTRY";
    static constexpr const char* stationVariable = "VORPAGER_STATION";

    bool off = false;
    std::filesystem::path file;
    TRegistryIdentity identity;

    static TRegistrySettings fromEnvironment(const std::filesystem::path& backupsFolder,
                                             std::string program, std::string programVersion);
};
