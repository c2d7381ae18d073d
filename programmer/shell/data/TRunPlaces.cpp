#include "programmer/shell/data/TRunPlaces.h"

#include "platform/dos/DosFiles.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

fs::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

// A system-wide install, or a user's own under ~/.local: PREFIX/bin/vorpager with its
// companions in PREFIX/share/vorpager.
fs::path sharedCompanions(const fs::path& programDirectory) {
    if (programDirectory.filename() != "bin") {
        return {};
    }
    const fs::path share = programDirectory.parent_path() / "share" / "vorpager";
    std::error_code error;
    return fs::is_directory(share, error) ? share : fs::path();
}

} // namespace

TRunPlaces::TEnvironment TRunPlaces::TEnvironment::current() {
    return TEnvironment{dos::homeDirectory(), absoluteVariable("XDG_CONFIG_HOME"),
                        absoluteVariable("XDG_STATE_HOME")};
}

TRunPlaces TRunPlaces::find(const fs::path& programDirectory, const TEnvironment& environment) {
    TRunPlaces places;
    places.startDirectory = programDirectory;
    const fs::path share = sharedCompanions(programDirectory);
    places.shared = !share.empty() || !dos::writableDirectory(programDirectory);
    if (!places.shared) {
        places.backups = programDirectory / "backups";
        return places;
    }
    places.companions = share.empty() ? programDirectory : share;
    const fs::path configHome = environment.configHome.is_absolute() ? environment.configHome
                                                                     : environment.home / ".config";
    const fs::path stateHome = environment.stateHome.is_absolute()
                                   ? environment.stateHome
                                   : environment.home / ".local" / "state";
    places.configuration = configHome / "vorpager";
    places.backups = stateHome / "vorpager" / "backups";
    return places;
}

bool TRunPlaces::prepare() const {
    return !shared || dos::makePrivateDirectories(configuration);
}
