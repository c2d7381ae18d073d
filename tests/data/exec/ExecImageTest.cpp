// The stand-in EXEC image in the run directory is a valid archive of 256 bytes.
#include "programmer/archive/file/TArchiveImage.h"

#include <gtest/gtest.h>
#include <string>

TEST(ExecImage, IsAMeridotexArchiveWithItsBannerAndAPlaceholderInByte5) {
    TArchiveFile archive("MERIDOTEX");
    TByteBuffer image(256, 0);
    ASSERT_EQ(TArchiveImage::read(archive, EXEC_IMAGE_PATH, image), TArchiveFile::ok);
    EXPECT_EQ(image.count(), 256);
    EXPECT_EQ(std::string(image.data(), image.data() + 4), "VPEX");
    EXPECT_EQ(image[5], 0xFF);
    const std::string banner(reinterpret_cast<const char*>(image.data() + 8));
    EXPECT_EQ(banner.rfind("VORPAGER stand-in EXEC image 1.0", 0), 0u) << banner;
}
