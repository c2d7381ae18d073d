#pragma once

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/codeplug/model/TByteBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>

// A whole image in and out of an archive: what the codeplug files, the download EXEC file
// and the pager simulator's store have in common.
class TArchiveImage {
public:
    // The image takes the data bytes of the archive's data records in file order (their
    // addresses are not looked at): the first image.size() of them, the rest zero. The image
    // changes only when the whole file read without error. Answers the archive status.
    static uint16_t read(TArchiveFile& archive, const std::filesystem::path& path,
                         TByteBuffer& image);
    // The same from an archive's bytes in memory (one that came through a pipe).
    static uint16_t readBytes(TArchiveFile& archive, std::string bytes, TByteBuffer& image);
    // A header, data records of recordLength bytes (the last one shorter when recordLength
    // does not divide the size) and an end record. A previous file is replaced only when all
    // of it was written. recordLength 0 or above TArchiveFile::maxRecordBytes: badLength,
    // nothing written.
    static uint16_t write(TArchiveFile& archive, const std::filesystem::path& path,
                          const TByteBuffer& image, uint16_t recordLength);

private:
    // The records of an archive just opened.
    static uint16_t readOpened(TArchiveFile& archive, TByteBuffer& image);
};
