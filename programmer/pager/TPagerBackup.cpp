/*
 * Writes a codeplug image to a new archive file in the backup folder, named after the local time
 * and the pager's serial number. save creates the folder when needed, builds a name not yet in use
 * and hands the writing to TArchiveImage.
 */
#include "programmer/pager/TPagerBackup.h"

#include "platform/dos/DosFiles.h"
#include "programmer/archive/TArchiveImage.h"

#include <array>
#include <string>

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
    // Keeping only ASCII letters and digits means no separator or dot can get into the file name:
    // "A1/ 7" becomes "A17". A shorter image ends the loop early.
    for (uint16_t i = serialFirst; i < serialFirst + serialLength && i < image.size(); ++i) {
        const char c = static_cast<char>(image[i]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            part += c;
        }
    }
    return part.empty() ? "unknown" : part;
}

uint16_t TPagerBackup::save(const TByteBuffer& image, std::time_t when) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        std::filesystem::create_directories(folder_, ec);
        if (ec) {
            return TArchiveFile::cannotOpen;
        }
        // A folder made here is restricted to its owner; one that existed keeps its permissions. A
        // failure to set them does not stop the backup.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    }
    const std::string stem = timePart(when) + "-" + serialPart(image);
    // The first name has no counter and the next ones get -2, -3 and so on. symlink_status does
    // not follow links, so a dangling link also counts as a name in use.
    std::filesystem::path path = folder_ / (stem + ".cpg");
    // Two programmings within one second of the same pager keep both backups.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ec)); ++n) {
        path = folder_ / (stem + "-" + std::to_string(n) + ".cpg");
    }
    TArchiveFile archive("MERIDOTEX");
    const uint16_t status = TArchiveImage::write(archive, path, image, recordLength);
    // After a failed write lastPath_ still names the last backup that succeeded.
    if (status == TArchiveFile::ok) {
        lastPath_ = path;
    }
    return status;
}
