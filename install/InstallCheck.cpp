#include "install/InstallCheck.h"

#include "install/InstallCodes.h"
#include "install/InstallMessages.h"
#include "install/TInstallParameters.h"
#include "platform/dos/TDriveTable.h"
#include "programmer/shell/data/MessageTable.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether the DOS path names a directory that exists.
bool directoryExists(const dos::TDriveTable& drives, const std::string& dosPath) {
    fs::path host;
    std::error_code error;
    // The overload with an error code does not throw, so an unreadable or missing folder simply
    // counts as absent.
    return drives.resolve(dosPath, host) == dos::TDriveTable::resolved &&
           fs::is_directory(host, error);
}

// The text of an errno in English, whatever the user's locale: the boxes show ASCII.
std::string errorText(int error) {
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::string text = c != static_cast<locale_t>(nullptr) ? ::strerror_l(error, c)
                                                           : "error " + std::to_string(error);
    if (c != static_cast<locale_t>(nullptr)) {
        ::freelocale(c);
    }
    return text;
}

// Whose the folder is and its mode, which is what a technician needs to mend it.
std::string ownerAndMode(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        return {};
    }
    const passwd* owner = ::getpwuid(st.st_uid);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return " (owner " +
           (owner != nullptr && owner->pw_name != nullptr ? std::string(owner->pw_name)
                                                          : std::to_string(st.st_uid)) +
           ", mode " + mode + ")";
}

} // namespace

int checkParameters(TInstallParameters& parameters, const dos::TDriveTable& drives) {
    std::string path(parameters.path());
    if (path.empty() || path.front() != '\\') {
        // The backslash needs one character: a path one short of pathLength still fits, one of
        // exactly pathLength does not.
        if (path.size() >= TInstallParameters::pathLength) {
            return icPathTooLong;
        }
        path.insert(path.begin(), '\\');
    }
    // Always true by now: the leading backslash is there.
    if (path.back() == '\\') {
        // "KWT\" has become "\KWT" by here, and "\" alone becomes the empty string.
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
    // The added "\." lets an empty path still name the root, as in "C:\.", which then answers
    // icDirectoryExists.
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
        // Existing folders are passed over, so "\A\B" with A present makes only B. A plain file of
        // that name is not a folder, so mkdir fails on it.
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

int checkDestinationWritable(const TInstallParameters& parameters, const dos::TDriveTable& drives,
                             std::string& cause) {
    cause.clear();
    fs::path folder;
    if (drives.resolve(parameters.destinationPathOf(""), folder) != dos::TDriveTable::resolved) {
        return icInvalidPath;
    }
    // The rights of the effective user, the kernel's own answer: a read-only file system
    // too, and root's rights where it has them.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) {
        return icSuccess;
    }
    const int error = errno;
    cause = errorText(error);
    if (error == EACCES || error == EPERM) {
        cause += ownerAndMode(folder);
    }
    return icNotWritable;
}
