#include "programmer/registry/TRegistrySettings.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "localhost";
    }
    return name;
}

std::string userName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name) {
        return entry->pw_name;
    }
    return "uid " + std::to_string(::geteuid());
}

} // namespace

TRegistryIdentity TRegistryIdentity::current(std::string program, std::string programVersion) {
    TRegistryIdentity identity;
    const char* station = std::getenv(TRegistrySettings::stationVariable);
    identity.station = station != nullptr && station[0] != '\0' ? station : hostName();
    identity.user = userName();
    identity.program = std::move(program);
    identity.programVersion = std::move(programVersion);
    return identity;
}

TRegistrySettings TRegistrySettings::fromEnvironment(const std::filesystem::path& backupsFolder,
                                                     std::string program,
                                                     std::string programVersion) {
    TRegistrySettings settings;
    settings.identity = TRegistryIdentity::current(std::move(program), std::move(programVersion));
    const char* named = std::getenv(variable);
    const std::string value = named != nullptr ? named : "";
    if (value == "off") {
        settings.off = true;
    } else if (!value.empty()) {
        settings.file = value;
    } else {
        // "backups/" names the same folder as "backups".
        std::filesystem::path backups = backupsFolder;
        if (backups.filename().empty()) {
            backups = backups.parent_path();
        }
        settings.file = backups.parent_path() / fileName;
    }
    return settings;
}
