#include "programmer/archive/file/TArchiveImage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// Room for the largest record a line can hold.
constexpr uint16_t kRecordBufferSize = 256;

} // namespace

uint16_t TArchiveImage::read(TArchiveFile& archive, const std::filesystem::path& path,
                             TByteBuffer& image) {
    const uint16_t status = archive.open(path, TArchiveFile::readMode);
    return status != TArchiveFile::ok ? status : readOpened(archive, image);
}

uint16_t TArchiveImage::readBytes(TArchiveFile& archive, std::string bytes, TByteBuffer& image) {
    const uint16_t status = archive.openBytes(std::move(bytes));
    return status != TArchiveFile::ok ? status : readOpened(archive, image);
}

uint16_t TArchiveImage::readOpened(TArchiveFile& archive, TByteBuffer& image) {
    std::unique_ptr<TByteBuffer> record;
    std::unique_ptr<TByteBuffer> loaded;
    try {
        record = std::make_unique<TByteBuffer>(kRecordBufferSize, 0);
        loaded = std::make_unique<TByteBuffer>(image.size(), 0);
    } catch (const std::bad_alloc&) {
        archive.close();
        return TArchiveFile::noBuffer;
    }

    uint16_t status = archive.readHeader(*record);
    while (status == TArchiveFile::ok && archive.recordType() != TArchiveFile::typeEnd) {
        uint16_t n = 0;
        status = archive.readRecord(*record, n);
        if (status == TArchiveFile::ok && archive.recordType() == TArchiveFile::typeData) {
            loaded->append(*record); // bytes beyond the image's size are dropped
        }
    }
    archive.close();
    if (status == TArchiveFile::ok) {
        std::memcpy(image.data(), loaded->data(), image.size());
        image.setCount(loaded->count());
    }
    return status;
}

uint16_t TArchiveImage::write(TArchiveFile& archive, const std::filesystem::path& path,
                              const TByteBuffer& image, uint16_t recordLength) {
    uint16_t status = archive.open(path, TArchiveFile::writeMode);
    if (status != TArchiveFile::ok) {
        return status;
    }
    if (recordLength == 0 || recordLength > TArchiveFile::maxRecordBytes) {
        archive.close();
        return TArchiveFile::badLength;
    }
    std::unique_ptr<TByteBuffer> record;
    try {
        record = std::make_unique<TByteBuffer>(recordLength, 0);
    } catch (const std::bad_alloc&) {
        // The code the save has always answered for a missing record buffer.
        archive.close();
        return TArchiveFile::badRecordType;
    }

    status = archive.writeHeader();
    archive.setRecordType(TArchiveFile::typeData);
    archive.setAddress(0);
    for (uint32_t offset = 0; status == TArchiveFile::ok && offset < image.size();
         offset += recordLength) {
        const auto n = uint16_t(std::min<uint32_t>(recordLength, image.size() - offset));
        std::memcpy(record->data(), image.data() + offset, n);
        status = archive.writeRecord(*record, n);
    }
    if (status == TArchiveFile::ok) {
        status = archive.writeTrailer();
    }
    if (status == TArchiveFile::ok) {
        return archive.commit();
    }
    archive.close(); // the previous file, if any, stays as it was
    return status;
}
