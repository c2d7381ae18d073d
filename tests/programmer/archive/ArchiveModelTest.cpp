// The archive code and the codeplug model alone, without the view framework or the pager
// service: this program links vp_archive (and through it vp_codeplug and platform_dos) and
// nothing else, so it builds only while the model stays free of the screen.
#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "tests/programmer/archive/ArchiveTestSupport.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using archive_test::TempDir;

constexpr uint16_t codeplugSize = 256;

// What a window would read out of field d: its text, or its cluster word per item bit.
std::string shown(TFieldDescriptor& d) {
    std::string out;
    for (uint16_t mask = 1; mask != 0 && d.dataSize() > 0;
         mask = static_cast<uint16_t>(mask << 1)) {
        d.setItemMask(mask);
        std::array<uint8_t, 32> place{};
        d.get(place.data(), place.size());
        out.append(reinterpret_cast<const char*>(place.data()), d.dataSize());
        if (d.dataSize() != 2) {
            break; // a text: one transfer
        }
    }
    return out;
}

TEST(ArchiveModel, AnArchiveLoadsAndEveryFieldReadsBackAsItWasStored) {
    TByteBuffer image(codeplugSize, 0);
    for (uint16_t i = 0; i < codeplugSize; ++i) {
        image[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    TFieldList written;
    ASSERT_EQ(written.build(&image), TFieldList::stOk);
    written.find(3053)->setText("1234567");
    written.find(3044)->setText("930000000");
    written.find(3043)->setText("INV42");
    written.find(3015)->setText("SECRET");
    ASSERT_EQ(written.storeAll(image), TFieldList::stOk);

    const TempDir dir;
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(TArchiveImage::write(archive, dir / "CODEPLUG.CPG", image, 16), TArchiveFile::ok);

    TByteBuffer loaded(codeplugSize, 0xFF);
    ASSERT_EQ(TArchiveImage::read(archive, dir / "CODEPLUG.CPG", loaded), TArchiveFile::ok);
    for (uint16_t i = 0; i < codeplugSize; ++i) {
        ASSERT_EQ(loaded[i], image[i]) << "byte " << i;
    }

    TFieldList read;
    ASSERT_EQ(read.build(&loaded), TFieldList::stOk);
    ASSERT_EQ(read.size(), written.size());
    int fields = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i].id(), written[i].id());
        ASSERT_EQ(read[i].kind(), written[i].kind());
        EXPECT_EQ(shown(read[i]), shown(written[i])) << "field " << read[i].id();
        fields += read[i].id() != 0 ? 1 : 0;
    }
    EXPECT_EQ(fields, 44); // every option of the field map
    EXPECT_EQ(read.find(3053)->text(), "1234567");
    EXPECT_EQ(read.find(3044)->text(), "930000000");
    EXPECT_EQ(read.find(3043)->text(), "INV42     ");
    EXPECT_EQ(read.find(3015)->text(), "SECRET    ");
}

// A damaged archive leaves the image alone, so the fields still read what they held.
TEST(ArchiveModel, ABrokenArchiveChangesNoField) {
    const TempDir dir;
    archive_test::writeFile(dir / "BROKEN.CPG", "S00C00004D4552494430544558FF\nS1130000");
    TByteBuffer image(codeplugSize, 0);
    TFieldList fields;
    ASSERT_EQ(fields.build(&image), TFieldList::stOk);
    const std::string before = fields.find(3053)->text();

    TArchiveFile archive("MERIDOTEX");
    EXPECT_NE(TArchiveImage::read(archive, dir / "BROKEN.CPG", image), TArchiveFile::ok);
    ASSERT_EQ(fields.loadAll(image), TFieldList::stOk);
    EXPECT_EQ(fields.find(3053)->text(), before);
}

} // namespace
