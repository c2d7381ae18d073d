#include "install/InstallCheck.h"

#include "install/InstallCodes.h"
#include "install/InstallMessages.h"
#include "install/TInstallParameters.h"
#include "platform/dos/TDriveTable.h"
#include "programmer/shell/data/MessageTable.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether the DOS path names a directory that exists.
bool directoryExists(const dos::TDriveTable& drives, const std::string& dosPath) {
    fs::path host;
    std::error_code error;
    return drives.resolve(dosPath, host) == dos::TDriveTable::resolved &&
           fs::is_directory(host, error);
}

} // namespace

int checkParameters(TInstallParameters& parameters, const dos::TDriveTable& drives) {
    std::string path(parameters.path());
    if (path.empty() || path.front() != '\\') {
        if (path.size() >= TInstallParameters::pathLength) {
            return icPathTooLong;
        }
        path.insert(path.begin(), '\\');
    }
    // Always true by now: the leading backslash is there.
    if (path.back() == '\\') {
        path.pop_back();
    }
    parameters.setPath(path);

    if (!directoryExists(drives, std::string(parameters.origin()) + ":\\.")) {
        return icInvalidOrigin;
    }
    const std::string destination(parameters.destination());
    if (!directoryExists(drives, destination + ":\\.")) {
        return icInvalidDestination;
    }
    fs::path host;
    if (drives.resolve(destination + ":" + path, host) != dos::TDriveTable::resolved) {
        return icInvalidPath;
    }
    if (directoryExists(drives, destination + ":" + path + "\\.")) {
        return icDirectoryExists;
    }
    return createDestinationDirectory(parameters, drives);
}

int createDestinationDirectory(const TInstallParameters& parameters,
                               const dos::TDriveTable& drives) {
    showInstallMessage(icDirectoryNotFound, mkError);
    const std::string_view letter = parameters.destination();
    fs::path folder = drives.directory(letter.empty() ? ' ' : letter.front());
    if (folder.empty()) {
        return icCreateDirectory;
    }
    std::vector<std::string> parts;
    if (!dos::TDriveTable::splitPath(parameters.path(), parts)) {
        return icCreateDirectory;
    }
    for (const std::string& part : parts) {
        folder /= part;
        std::error_code error;
        if (fs::is_directory(folder, error)) {
            continue;
        }
        // The usual mode of a new folder, 0777 less the umask.
        if (::mkdir(folder.c_str(), 0777) != 0) {
            return icCreateDirectory;
        }
    }
    return icSuccess;
}
