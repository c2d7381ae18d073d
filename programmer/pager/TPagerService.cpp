#include "programmer/pager/TPagerService.h"

#include "platform/dos/DosFiles.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Room for the largest record a line can hold.
constexpr uint16_t kRecordBufferSize = 256;

} // namespace

TPagerService::TPagerService(uint16_t size) : TByteBuffer(size, 0xFF) {
    loadExecImage();
}

TPagerService::~TPagerService() = default;

void TPagerService::loadExecImage() {
    execStatus_ = loadArchive(dos::companionFile(execFileName));
    if (execStatus_ != TArchiveFile::ok) {
        return;
    }
    // The hard-contact protocol object is built from this copy once it exists; without it
    // every pager transfer is refused with the missing EXEC file code.
    execImage_ = std::make_unique<TByteBuffer>(static_cast<const TByteBuffer&>(*this));
    execImage_->setCount(count());
}

uint16_t TPagerService::loadArchive(const std::filesystem::path& path) {
    uint16_t status = archive_.open(path, TArchiveFile::readMode);
    if (status != TArchiveFile::ok) {
        return status;
    }
    std::unique_ptr<TByteBuffer> record;
    std::unique_ptr<TByteBuffer> image;
    try {
        record = std::make_unique<TByteBuffer>(kRecordBufferSize, 0);
        image = std::make_unique<TByteBuffer>(size(), 0);
    } catch (const std::bad_alloc&) {
        archive_.close();
        return TArchiveFile::noBuffer;
    }

    status = archive_.readHeader(*record);
    while (status == TArchiveFile::ok && archive_.recordType() != TArchiveFile::typeEnd) {
        uint16_t n = 0;
        status = archive_.readRecord(*record, n);
        if (status == TArchiveFile::ok && archive_.recordType() == TArchiveFile::typeData) {
            image->append(*record); // bytes beyond the image's size are dropped
        }
    }
    archive_.close();
    if (status == TArchiveFile::ok) {
        TByteBuffer::operator=(*image);
    }
    return status;
}

uint16_t TPagerService::loadDefaultCodeplug() {
    return loadArchive(dos::companionFile(defaultCodeplugName));
}

uint16_t TPagerService::saveArchive(const std::filesystem::path& path, uint16_t recordLength) {
    uint16_t status = archive_.open(path, TArchiveFile::writeMode);
    if (status != TArchiveFile::ok) {
        return status;
    }
    if (recordLength == 0 || recordLength > TArchiveFile::maxRecordBytes) {
        archive_.close();
        return TArchiveFile::badLength;
    }
    std::unique_ptr<TByteBuffer> record;
    try {
        record = std::make_unique<TByteBuffer>(recordLength, 0);
    } catch (const std::bad_alloc&) {
        // The code the save has always answered for a missing record buffer.
        archive_.close();
        return TArchiveFile::badRecordType;
    }

    status = archive_.writeHeader();
    archive_.setRecordType(TArchiveFile::typeData);
    archive_.setAddress(0);
    for (uint32_t offset = 0; status == TArchiveFile::ok && offset < size();
         offset += recordLength) {
        const auto n = uint16_t(std::min<uint32_t>(recordLength, size() - offset));
        std::memcpy(record->data(), data() + offset, n);
        status = archive_.writeRecord(*record, n);
    }
    if (status == TArchiveFile::ok) {
        status = archive_.writeTrailer();
    }
    if (status == TArchiveFile::ok) {
        return archive_.commit();
    }
    archive_.close(); // the previous file, if any, stays as it was
    return status;
}
