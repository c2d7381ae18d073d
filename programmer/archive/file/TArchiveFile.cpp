#include "programmer/archive/file/TArchiveFile.h"

#include "programmer/archive/file/THexDigits.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The record buffer of the header test: room for the largest record a line can hold.
constexpr uint16_t kRecordBufferSize = 256;

constexpr bool isKnownType(int type) {
    return type == TArchiveFile::typeHeader || type == TArchiveFile::typeData ||
           type == TArchiveFile::typeEnd;
}

} // namespace

TArchiveFile::TArchiveFile(std::string_view archiveName) : name_(archiveName) {}

TArchiveFile::~TArchiveFile() {
    close();
}

uint16_t TArchiveFile::open(const fs::path& path, uint16_t mode) {
    close();
    if (path.empty() || (mode != readMode && mode != writeMode)) {
        return failed(ENOENT);
    }
    return mode == writeMode ? openForWriting(path) : openForReading(path);
}

uint16_t TArchiveFile::failed(int error) {
    result(cannotOpen);
    if (error != 0) {
        cause_ = std::generic_category().message(error);
    }
    return status_;
}

uint16_t TArchiveFile::notRegular(unsigned mode) {
    if (S_ISDIR(mode)) {
        return failed(EISDIR);
    }
    failed(0);
    cause_ = "not a regular file";
    return status_;
}

uint16_t TArchiveFile::openForReading(const fs::path& path) {
    // The type is tested before the file is opened: opening a FIFO for reading would wait
    // for a writer. O_NONBLOCK and the second test cover a file swapped in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return failed(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return notRegular(st.st_mode);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return failed(errno);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(st.st_mode);
    }
    in_ = ::fdopen(fd, "rb");
    if (in_ == nullptr) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    return openedForReading();
}

uint16_t TArchiveFile::openBytes(std::string bytes) {
    close();
    bytes_ = std::move(bytes);
    if (bytes_.empty()) {
        return result(unexpectedEof); // as an empty file reads
    }
    in_ = ::fmemopen(bytes_.data(), bytes_.size(), "rb");
    if (in_ == nullptr) {
        return failed(errno);
    }
    return openedForReading();
}

uint16_t TArchiveFile::openedForReading() {
    std::unique_ptr<TByteBuffer> buffer;
    try {
        buffer = std::make_unique<TByteBuffer>(kRecordBufferSize, 0);
    } catch (const std::bad_alloc&) {
        close();
        return result(noBuffer);
    }
    if (readHeader(*buffer) != ok) {
        close();
        return status_;
    }
    return result(ok);
}

uint16_t TArchiveFile::openForWriting(const fs::path& path) {
    fs::path target;
    if (!dos::writeTarget(path, target)) {
        // A link another user planted in a shared folder: what the kernel would refuse too.
        return failed(EACCES);
    }

    struct stat st {};
    mode_t mode = newFileMode_ != 0 ? newFileMode_ : dos::newFileMode();
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        // Renaming over a FIFO, a device or a directory would replace it by a file.
        if (!S_ISREG(st.st_mode)) {
            return notRegular(st.st_mode);
        }
        if (dos::isReadOnly(target)) {
            return result(readOnly);
        }
        mode = st.st_mode & 0777;
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    out_ = std::make_unique<dos::TAtomicFile>(target, mode);
    if (!out_->isOpen()) {
        const int error = out_->error();
        out_.reset();
        return failed(error);
    }
    if (exists && ::fchown(::fileno(out_->stream()), st.st_uid, st.st_gid) != 0) {
        // Keeping the owner is a courtesy that only root can always pay; the save goes on.
    }
    return result(ok);
}

void TArchiveFile::close() {
    if (in_ != nullptr) {
        std::fclose(in_);
        in_ = nullptr;
    }
    out_.reset();
}

uint16_t TArchiveFile::commit() {
    if (out_ == nullptr) {
        return result(cannotOpen);
    }
    const bool committed = out_->commit();
    const int error = out_->error();
    out_.reset();
    return committed ? result(ok) : failed(error);
}

uint16_t TArchiveFile::testFile(const fs::path& path) {
    const uint16_t status = open(path, readMode);
    close();
    return status;
}

uint16_t TArchiveFile::testWrite(const fs::path& path) {
    const uint16_t status = open(path, writeMode);
    close(); // abandons the write: the temporary file goes
    return status;
}

uint16_t TArchiveFile::readHeader(TByteBuffer& buffer) {
    if (in_ == nullptr) {
        return result(cannotOpen);
    }
    if (std::fseek(in_, 0, SEEK_SET) != 0) {
        return failed(errno);
    }
    std::clearerr(in_);
    uint16_t count = 0;
    if (readRecord(buffer, count) != ok) {
        return status_;
    }
    if (type_ != typeHeader || count < name_.size() ||
        std::memcmp(buffer.data(), name_.data(), name_.size()) != 0) {
        return result(badHeader);
    }
    return result(ok);
}

TArchiveFile::LineEnd TArchiveFile::readLine() {
    lineLength_ = 0;
    overLong_ = false;
    bool any = false;
    int c;
    while ((c = std::getc(in_)) != EOF) {
        any = true;
        if (c == '\n') {
            return LineEnd::ended;
        }
        if (c == '\r') {
            const int next = std::getc(in_);
            if (next != '\n' && next != EOF) {
                std::ungetc(next, in_);
            }
            return LineEnd::ended;
        }
        if (lineLength_ < maxLineLength) {
            line_[lineLength_++] = char(c);
        } else {
            overLong_ = true;
        }
    }
    if (std::ferror(in_)) {
        return LineEnd::error;
    }
    // A last line without a line end still holds a whole record.
    return any ? LineEnd::ended : LineEnd::endOfFile;
}

uint16_t TArchiveFile::readRecord(TByteBuffer& buffer, uint16_t& count) {
    if (in_ == nullptr) {
        return result(cannotOpen);
    }
    switch (readLine()) {
    case LineEnd::error:
        return failed(errno);
    case LineEnd::endOfFile:
        return result(unexpectedEof);
    case LineEnd::ended:
        break;
    }
    return parseRecord(buffer, count);
}

uint16_t TArchiveFile::parseRecord(TByteBuffer& buffer, uint16_t& count) {
    const char* line = line_;
    const std::size_t length = lineLength_;
    if (length < 2 || line[0] != 'S') {
        return result(badRecordType);
    }
    const int type = line[1] - '0';
    if (!isKnownType(type)) {
        return result(badRecordType);
    }
    type_ = uint16_t(type);
    if (overLong_ || length < 8) {
        return result(badLength);
    }
    for (std::size_t i = 2; i < 8; ++i) {
        if (!THexDigits::isDigit(line[i])) {
            return result(badChecksum);
        }
    }
    const uint8_t recordCount = THexDigits::digitsToByte(line + 2);
    address_ = THexDigits::digitsToWord(line + 4);
    if (recordCount < 3) {
        return result(badLength);
    }
    const auto n = uint16_t(recordCount - 3);
    count = n;
    if (n > buffer.size()) {
        return result(badLength);
    }

    auto sum = uint8_t(recordCount + (address_ >> 8) + (address_ & 0xFF));
    std::size_t pos = 8;
    for (uint16_t i = 0; i < n; ++i, pos += 2) {
        if (pos + 2 > length) {
            buffer.setCount(i);
            return result(badLength);
        }
        if (!THexDigits::isDigit(line[pos]) || !THexDigits::isDigit(line[pos + 1])) {
            buffer.setCount(i);
            return result(badChecksum);
        }
        const uint8_t byte = THexDigits::digitsToByte(line + pos);
        buffer[i] = byte;
        sum = uint8_t(sum + byte);
    }
    buffer.setCount(n);
    // All the data bytes are there: a checksum cut off, in whole or in part, is a checksum
    // that does not match, not a short record.
    if (pos + 2 > length || !THexDigits::isDigit(line[pos]) ||
        !THexDigits::isDigit(line[pos + 1]) ||
        THexDigits::digitsToByte(line + pos) != uint8_t(0xFF - sum)) {
        return result(badChecksum);
    }
    return result(ok);
}

uint16_t TArchiveFile::writeHeader() {
    if (out_ == nullptr) {
        return result(cannotOpen);
    }
    if (std::fseek(out_->stream(), 0, SEEK_SET) != 0) {
        return failed(errno);
    }
    type_ = typeHeader;
    address_ = 0;
    const TByteBuffer header(name_, 0);
    return writeRecord(header, header.size());
}

uint16_t TArchiveFile::writeRecord(const TByteBuffer& buffer, uint16_t n) {
    if (out_ == nullptr) {
        return result(cannotOpen);
    }
    if (n > maxRecordBytes || n > buffer.size()) {
        return result(badLength);
    }
    std::string line;
    line.reserve(2 * std::size_t(n) + 12);
    auto put = [&line](uint8_t byte) {
        line += THexDigits::nibbleToDigit(uint8_t(byte >> 4));
        line += THexDigits::nibbleToDigit(byte);
    };
    const auto recordCount = uint8_t(n + 3);
    auto sum = uint8_t(recordCount + (address_ >> 8) + (address_ & 0xFF));
    line += 'S';
    line += THexDigits::nibbleToDigit(uint8_t(type_));
    put(recordCount);
    put(uint8_t(address_ >> 8));
    put(uint8_t(address_ & 0xFF));
    for (uint16_t i = 0; i < n; ++i) {
        put(buffer[i]);
        sum = uint8_t(sum + buffer[i]);
    }
    put(uint8_t(0xFF - sum));
    // Archives move between machines: CR LF whatever the host's own line end.
    line += "\r\n";
    if (!out_->write(line)) {
        return failed(out_->error());
    }
    address_ = uint16_t(address_ + n);
    return result(ok);
}

uint16_t TArchiveFile::writeTrailer() {
    if (out_ == nullptr) {
        return result(cannotOpen);
    }
    if (std::fseek(out_->stream(), 0, SEEK_END) != 0) {
        return failed(errno);
    }
    type_ = typeEnd;
    const TByteBuffer trailer(trailerText, 0);
    return writeRecord(trailer, trailer.size());
}
