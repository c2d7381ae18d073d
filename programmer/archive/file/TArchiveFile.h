#pragma once

#include "platform/dos/DosFiles.h"
#include "programmer/codeplug/model/TByteBuffer.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// An archive file: S-record lines, a header record that names the kind of archive, data
// records and an end record. Reads and writes one record at a time and checks every record
// it reads. Every operation answers a status code (0 success; the file commands show
// message code + 4).
//
// Reading accepts CR LF, LF and a lone CR as line ends, and a last line without any. At most
// maxLineLength characters of a line are kept: a longer line is skipped up to its line end,
// so the next record is read from the next line, and the record is refused with badLength.
// Any character that is not a hexadecimal digit in the count, address, data or checksum
// refuses the record with badChecksum, so such a record can never pass by accident.
// Characters after the checksum are not looked at.
//
// Writing goes to a temporary file next to the target that replaces it only in commit():
// a save that fails part way leaves the previous file as it was.
//
//     TArchiveFile archive("MERIDOTEX");
//     archive.open(path, TArchiveFile::writeMode);   // 8 for a read-only file
//     archive.writeHeader();
//     archive.setRecordType(TArchiveFile::typeData);
//     archive.setAddress(0);
//     archive.writeRecord(buffer, 16);               // repeated
//     archive.writeTrailer();
//     archive.commit();                              // 0, or 5 when the file did not get written
class TArchiveFile {
public:
    enum Status : uint16_t {
        ok = 0,
        badRecordType = 1, // a line not beginning with 'S', or a type other than 0, 1 and 9
        badChecksum = 2,   // checksum mismatch or missing, or a non-hexadecimal character
        badLength = 3,     // the line ends before the data bytes its count says, or is over-long
        badHeader = 4,     // the first record is no header of this archive name
        cannotOpen = 5,    // cannot be opened, read or written; or the archive is closed
        noBuffer = 6,      // no memory for the record buffer
        unexpectedEof = 7, // the file ends before the end record
        readOnly = 8,      // writing to an existing file that cannot be written to
    };
    enum Mode : uint16_t { readMode = 1, writeMode = 2 };
    enum RecordType : uint16_t { typeHeader = 0, typeData = 1, typeEnd = 9 };

    // Longest line kept by the reader, and so the most data bytes a record can carry.
    static constexpr std::size_t maxLineLength = 255;
    static constexpr uint16_t maxRecordBytes = (maxLineLength - 10) / 2;
    static constexpr std::string_view trailerText = "QUILLO";

    explicit TArchiveFile(std::string_view archiveName);
    ~TArchiveFile();
    TArchiveFile(const TArchiveFile&) = delete;
    TArchiveFile& operator=(const TArchiveFile&) = delete;

    // Reading: only regular files are opened (a FIFO or a device would block or never end),
    // and the header is tested; on success the file is open after the header record.
    // Writing: a target that exists must be a regular file with a write permission bit; it
    // keeps its permission bits, a new file gets 0666 less the umask (or the mode set by
    // setNewFileMode). Symbolic links are followed, so the file they name is replaced, not
    // the link, but only as far as the kernel's protected-symlinks rule follows them
    // (dos::writeTarget): a link that another user planted in a world-writable sticky folder
    // is refused with cannotOpen and nothing is written. A link that points nowhere creates
    // the file it names.
    uint16_t open(const std::filesystem::path& path, uint16_t mode);
    // Reading from bytes already in memory (an archive that came through a pipe), as open
    // for reading does from a file.
    uint16_t openBytes(std::string bytes);
    // The exact permission bits of a file that a write creates (0600 for a backup, which
    // holds the pager's download password); 0 for 0666 less the umask.
    void setNewFileMode(unsigned mode) { newFileMode_ = mode; }
    // Ends reading, or abandons a write that was not committed (the target stays as it was).
    void close();
    // Finishes a write: flushes, syncs and renames the temporary file over the target, then
    // closes. cannotOpen when any write failed or the rename did; the target is then intact.
    uint16_t commit();

    // The header test: 0 when the file's first record is a valid header of this archive name.
    // Nothing stays open afterwards.
    uint16_t testFile(const std::filesystem::path& path);
    // The write test: the status open(path, writeMode) answers now, its temporary file made
    // and removed again, so that a program can know before its work that the work can be
    // saved (cause() tells why not). Nothing stays open and nothing at the path changes.
    uint16_t testWrite(const std::filesystem::path& path);

    uint16_t readHeader(TByteBuffer& buffer);
    // Reads the next record's data bytes into buffer (its count is set) and their number into
    // count; recordType() and address() then describe the record.
    uint16_t readRecord(TByteBuffer& buffer, uint16_t& count);

    uint16_t writeHeader();
    // Writes the first n bytes of buffer as a record of recordType() at address(), then
    // advances address() by n. n above maxRecordBytes or buffer.size(): badLength.
    uint16_t writeRecord(const TByteBuffer& buffer, uint16_t n);
    uint16_t writeTrailer();

    uint16_t status() const { return status_; }
    // Why the last open, read or write failed, as the system says it ("No such file or
    // directory", "Permission denied", "No space left on device"; "not a regular file" for a
    // FIFO or a device); empty when the status has no such cause (a bad record, a read-only
    // file) or all went well.
    const std::string& cause() const { return cause_; }
    bool isOpen() const { return in_ != nullptr || out_ != nullptr; }
    const std::string& archiveName() const { return name_; }
    uint16_t recordType() const { return type_; }
    void setRecordType(uint16_t type) { type_ = type; }
    uint16_t address() const { return address_; }
    void setAddress(uint16_t address) { address_ = address; }

private:
    enum class LineEnd { ended, endOfFile, error };

    uint16_t openForReading(const std::filesystem::path& path);
    uint16_t openForWriting(const std::filesystem::path& path);
    uint16_t result(uint16_t status) {
        cause_.clear();
        return status_ = status;
    }
    // cannotOpen, with the system's error number as its cause.
    uint16_t failed(int error);
    // cannotOpen for a directory, a FIFO or a device (its st_mode).
    uint16_t notRegular(unsigned mode);
    uint16_t openedForReading();
    // One line into line_/lineLength_; overLong_ tells that characters were dropped.
    LineEnd readLine();
    uint16_t parseRecord(TByteBuffer& buffer, uint16_t& count);

    std::string name_;
    std::FILE* in_ = nullptr;
    std::string bytes_; // what openBytes reads from
    std::unique_ptr<dos::TAtomicFile> out_;
    std::string cause_;
    uint16_t status_ = 0;
    uint16_t type_ = 0;
    uint16_t address_ = 0;
    unsigned newFileMode_ = 0;

    char line_[maxLineLength] = {};
    std::size_t lineLength_ = 0;
    bool overLong_ = false;
};
