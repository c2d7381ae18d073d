/*
 * Serves a regular file through the byte port interface, with a stdio stream in place of the
 * rings. A successful open sets stream, size and mode together and close clears them together, so
 * a null stream is the test for a closed port. Seeks are checked against the size taken at open,
 * and reads go on from the stream's position.
 */
#include "programmer/port/TFilePort.h"

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TFilePort::TFilePort() : TPort(0, 0) {}

TFilePort::~TFilePort() {
    close();
}

uint16_t TFilePort::open(std::string_view name, uint16_t mode) {
    close();
    if (mode != modeReceive) {
        return status_ = transferStatus::badOperation;
    }
    // Non-blocking, so that a pipe of that name cannot hold the program up; only a regular
    // file is taken.
    const std::string path(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return status_ = transferStatus::notAvailable;
    }
    // The type is checked on the open descriptor and not on the name, so the file checked is the
    // file read. O_NONBLOCK is taken off again before stdio gets the descriptor.
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return status_ = transferStatus::notAvailable;
    }
    // From here the stream owns the descriptor and fclose closes both; if fdopen fails, the
    // descriptor must still be closed by hand.
    file_ = ::fdopen(fd, "rb");
    if (file_ == nullptr) {
        ::close(fd);
        return status_ = transferStatus::notAvailable;
    }
    size_ = static_cast<uint64_t>(info.st_size);
    mode_ = mode;
    return status_ = transferStatus::success;
}

uint16_t TFilePort::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    size_ = 0;
    mode_ = 0;
    return transferStatus::success;
}

uint16_t TFilePort::control(uint16_t operation, uint32_t value) {
    if (file_ == nullptr) {
        return status_ = transferStatus::notInstalled;
    }
    if (operation != opSeek) {
        return status_ = transferStatus::badOperation;
    }
    // A value equal to the size is accepted: in a 10-byte file, 10 succeeds and the next read gets
    // nothing, while 11 is noData.
    if (value > size_ || ::fseeko(file_, static_cast<off_t>(value), SEEK_SET) != 0) {
        return status_ = transferStatus::noData;
    }
    return status_ = transferStatus::success;
}

uint16_t TFilePort::read(TByteBuffer& buffer, uint16_t count) {
    if (file_ == nullptr) {
        return 0;
    }
    // The count is cut to the buffer before the comparison below, so a 4-byte buffer asked for 10
    // bytes reads 4 without reporting noData.
    count = std::min(count, buffer.size());
    const size_t n = std::fread(buffer.data(), 1, count, file_);
    if (n < count) {
        status_ = transferStatus::noData;
    }
    return static_cast<uint16_t>(n);
}

uint8_t TFilePort::getByte() {
    // A closed port is treated like the end of the file. The int keeps EOF apart from the byte
    // 0xFF.
    const int c = file_ != nullptr ? std::fgetc(file_) : EOF;
    if (c == EOF) {
        status_ = transferStatus::noData;
        return 0;
    }
    return static_cast<uint8_t>(c);
}
