// Feeds arbitrary bytes to the archive reader through a file, the way every archive, the
// default codeplug and the download EXEC file reach it: first record by record, as the
// header test and a load walk it, then through the pager service's load. Traps when a status
// is unknown, a record overflows its buffer, the two walks disagree, or a failed load touched
// the image.

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/pager/service/TPagerService.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// An in-memory file: no disk traffic, and it is still opened by path like any archive.
int archiveFile() {
    static const int fd = ::memfd_create("archive", MFD_CLOEXEC);
    return fd;
}

uint16_t walkRecords(const std::string& path) {
    TArchiveFile archive("MERIDOTEX");
    uint16_t status = archive.open(path, TArchiveFile::readMode);
    TByteBuffer record(256, 0);
    while (status == TArchiveFile::ok && archive.recordType() != TArchiveFile::typeEnd) {
        uint16_t n = 0;
        status = archive.readRecord(record, n);
        if (status == TArchiveFile::ok &&
            (n != record.count() || n > TArchiveFile::maxRecordBytes)) {
            __builtin_trap();
        }
    }
    if (status > TArchiveFile::readOnly) {
        __builtin_trap();
    }
    return status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TPagerService service(TPagerService::codeplugSize);
    const int fd = archiveFile();
    if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
        (size > 0 && ::pwrite(fd, data, size, 0) != ssize_t(size))) {
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    const uint16_t walked = walkRecords(path);

    std::memset(service.data(), 0xA5, service.size());
    const uint16_t loaded = service.loadArchive(path);
    if (loaded != walked) {
        __builtin_trap();
    }
    if (loaded != TArchiveFile::ok) {
        for (uint16_t i = 0; i < service.size(); ++i) {
            if (service[i] != 0xA5) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
