/*
 * Keeps the codeplug on disk as an archive and builds the factory one. Reading and writing both
 * pass through a byte buffer of the codeplug's size, and load tells an absent file from one it
 * cannot read.
 */
#include "tools/pagersim/TPagerStore.h"

#include "programmer/archive/file/TArchiveImage.h"
#include "tools/pagersim/TSerialNumber.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::string_view archiveName = "MERIDOTEX";
constexpr uint16_t recordLength = 16;

} // namespace

TPagerStore::LoadResult TPagerStore::load(Codeplug& codeplug, std::string& error) const {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link goes on to the read instead
    // of counting as missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        return LoadResult::missing;
    }
    TArchiveFile archive(archiveName);
    TByteBuffer image(codeplug.size(), 0);
    const uint16_t status = TArchiveImage::read(archive, path_, image);
    if (status != TArchiveFile::ok) {
        error = "not a readable MERIDOTEX archive (archive status " + std::to_string(status) + ")";
        return LoadResult::invalid;
    }
    // Reached only after a good read, so a failed load leaves the caller's codeplug as it was.
    std::copy_n(image.data(), codeplug.size(), codeplug.begin());
    return LoadResult::loaded;
}

bool TPagerStore::save(const Codeplug& codeplug) const {
    TArchiveFile archive(archiveName);
    TByteBuffer image(codeplug.size(), 0);
    std::copy(codeplug.begin(), codeplug.end(), image.data());
    return TArchiveImage::write(archive, path_, image, recordLength) == TArchiveFile::ok;
}

TPagerStore::Codeplug TPagerStore::defaultCodeplug() {
    Codeplug codeplug{};
    codeplug.fill(0x00);
    codeplug[0] = ',';
    // Time enabled in 24-hour format with time stamping, an alert tone, and the unused
    // tail of the memory erased.
    codeplug[1] = 0x19;
    codeplug[6] = 0x01;
    TSerialNumber::put(codeplug, factorySerial);
    // Bytes 106 to 255, 150 in all, become 0xFF.
    std::fill(codeplug.begin() + 106, codeplug.end(), 0xFF);
    return codeplug;
}
