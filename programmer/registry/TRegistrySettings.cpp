/*
 * Works out who writes the records and where they go, from the environment and the system.
 * fromEnvironment fills the identity, sets the default file beside the backups folder, then lets
 * choose apply the variable's value over it.
 */
#include "programmer/registry/TRegistrySettings.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string hostName() {
    // gethostname may leave a cut name unterminated; the zeroed last byte, kept out of the size
    // passed, ends it.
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

bool TRegistrySettings::isServer(std::string_view value) {
    if (value.starts_with("postgresql://") || value.starts_with("postgres://")) {
        return true;
    }
    // "host = db" passes: the word ends at 4 and the next non-blank is '='. "./a=b" fails, as no
    // letter or '_' comes first.
    std::size_t i = value.find_first_not_of(" \t");
    const std::size_t word = i;
    while (i < value.size() && ((value[i] >= 'a' && value[i] <= 'z') ||
                                (value[i] >= 'A' && value[i] <= 'Z') || value[i] == '_')) {
        ++i;
    }
    if (i == word || i == std::string_view::npos) {
        return false;
    }
    i = value.find_first_not_of(" \t", i);
    return i != std::string_view::npos && value[i] == '=';
}

void TRegistrySettings::choose(std::string_view value) {
    off = value == "off";
    // Clearing the server drops an earlier choice; `file` changes only when the value names a
    // file.
    server.clear();
    if (off || value.empty()) {
        return;
    }
    if (isServer(value)) {
        server = value;
    } else {
        file = value;
    }
}

std::string TRegistrySettings::where() const {
    if (off) {
        return "off";
    }
    return onServer() ? server : file.string();
}

TRegistrySettings TRegistrySettings::fromEnvironment(const std::filesystem::path& backupsFolder,
                                                     std::string program,
                                                     std::string programVersion) {
    TRegistrySettings settings;
    settings.identity = TRegistryIdentity::current(std::move(program), std::move(programVersion));
    // "backups/" names the same folder as "backups".
    std::filesystem::path backups = backupsFolder;
    // With a trailing slash the filename is empty, and parent_path() below would yield the backups
    // folder itself, putting the registry inside it.
    if (backups.filename().empty()) {
        backups = backups.parent_path();
    }
    settings.file = backups.parent_path() / fileName;
    const char* named = std::getenv(variable);
    settings.choose(named != nullptr ? named : "");
    return settings;
}
