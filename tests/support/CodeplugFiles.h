#pragma once

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/pager/service/TMaskTable.h"
#include "tools/pagersim/TPagerStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Codeplugs as the tests of reading and programming look at them: the 256 bytes of a pager
// (TPagerStore::Codeplug), in and out of archives and the field map, and what the masking table
// makes of a programming.
namespace codeplugFiles {

using Codeplug = TPagerStore::Codeplug;

inline Codeplug fromBuffer(const TByteBuffer& image) {
    Codeplug codeplug{};
    std::copy_n(image.data(), codeplug.size(), codeplug.begin());
    return codeplug;
}

inline TByteBuffer toBuffer(const Codeplug& codeplug) {
    TByteBuffer image(256, 0);
    std::copy(codeplug.begin(), codeplug.end(), image.data());
    return image;
}

// The codeplug of an archive file.
inline Codeplug archived(const std::filesystem::path& path) {
    TArchiveFile archive("MERIDOTEX");
    TByteBuffer image(256, 0);
    EXPECT_EQ(TArchiveImage::read(archive, path, image), 0) << path;
    return fromBuffer(image);
}

inline void archive(const std::filesystem::path& path, const Codeplug& codeplug) {
    TArchiveFile file("MERIDOTEX");
    EXPECT_EQ(TArchiveImage::write(file, path, toBuffer(codeplug), 16), 0) << path;
}

// What programming `desktop` into a pager that held `pager` leaves there, by the mask table.
inline Codeplug merged(const Codeplug& pager, const Codeplug& desktop) {
    TByteBuffer image = toBuffer(pager);
    TMaskTable().applyMask(image, toBuffer(desktop));
    return fromBuffer(image);
}

// A field's text as the field map reads it.
inline std::string fieldText(const Codeplug& codeplug, uint16_t id) {
    const TByteBuffer image = toBuffer(codeplug);
    TFieldList fields;
    EXPECT_EQ(fields.build(&image), TFieldList::stOk);
    return fields.find(id)->text();
}

// The lines of a text file (a log, a trace).
inline std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace codeplugFiles
