#include "programmer/pager/service/TPagerBackup.h"

#include "platform/dos/DosFiles.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/pager/service/TProgrammingLog.h"
#include "programmer/pager/service/TProgrammingRecord.h"

#include <array>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace {

// Bytes 92 to 101 of the codeplug hold the pager's serial number.
constexpr uint16_t serialFirst = 92;
constexpr uint16_t serialLength = 10;

std::string timePart(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

} // namespace

std::filesystem::path TPagerBackup::defaultFolder() {
    return dos::programDirectory() / "backups";
}

TPagerBackup::TPagerBackup(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string TPagerBackup::serialPart(const TByteBuffer& image) {
    std::string part;
    for (uint16_t i = serialFirst; i < serialFirst + serialLength && i < image.size(); ++i) {
        const char c = static_cast<char>(image[i]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            part += c;
        }
    }
    return part.empty() ? "unknown" : part;
}

bool TPagerBackup::prepareFolder() const {
    struct stat st {};
    if (::stat(folder_.c_str(), &st) != 0) {
        // Made private from the start, and the folders above it that are missing too
        // (a user's state directory), whatever the umask.
        return errno == ENOENT && dos::makePrivateDirectories(folder_);
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    // A folder that others can look into is made private before a backup goes in; one
    // that cannot be (another user's) is not written to.
    if ((st.st_mode & 077) != 0) {
        return ::chmod(folder_.c_str(), st.st_mode & 0700) == 0;
    }
    return true;
}

uint16_t TPagerBackup::testSave() {
    cause_.clear();
    errno = 0;
    if (!prepareFolder()) {
        if (errno != 0) {
            cause_ = std::generic_category().message(errno);
        }
        return TArchiveFile::cannotOpen;
    }
    TArchiveFile archive("MERIDOTEX");
    archive.setNewFileMode(0600);
    // A name no backup has: nothing is there that the test could meet instead.
    const uint16_t status = archive.testWrite(folder_ / ".backup-test.cpg");
    cause_ = archive.cause();
    return status;
}

uint16_t TPagerBackup::save(const TByteBuffer& image, std::time_t when) {
    std::error_code ec;
    cause_.clear();
    errno = 0;
    if (!prepareFolder()) {
        if (errno != 0) {
            cause_ = std::generic_category().message(errno);
        }
        return TArchiveFile::cannotOpen;
    }
    const std::string stem = timePart(when) + "-" + serialPart(image);
    std::filesystem::path path = folder_ / (stem + ".cpg");
    // Two programmings within one second of the same pager keep both backups.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ec)); ++n) {
        path = folder_ / (stem + "-" + std::to_string(n) + ".cpg");
    }
    TArchiveFile archive("MERIDOTEX");
    archive.setNewFileMode(0600);
    const uint16_t status = TArchiveImage::write(archive, path, image, recordLength);
    if (status == TArchiveFile::ok) {
        lastPath_ = path;
    }
    cause_ = archive.cause();
    return status;
}

bool TPagerBackup::appendToLog(const TProgrammingRecord& record) const {
    if (!prepareFolder()) {
        return false;
    }
    TProgrammingLog log;
    std::string error;
    return log.open(logPath(), error) && log.append(record.jsonLine());
}
