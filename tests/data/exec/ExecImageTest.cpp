// The stand-in EXEC image in the run directory is a valid archive of 256 bytes.
#include "tools/pagersim/TPagerStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

TEST(ExecImage, IsAMeridotexArchiveWithItsBannerAndAPlaceholderInByte5) {
    std::ifstream in(EXEC_IMAGE_PATH, std::ios::binary);
    ASSERT_TRUE(in) << EXEC_IMAGE_PATH;
    std::ostringstream text;
    text << in.rdbuf();
    TPagerStore::Codeplug image{};
    std::string error;
    ASSERT_TRUE(TPagerStore::parse(text.str(), image, error)) << error;
    EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "VPEX");
    EXPECT_EQ(image[5], 0xFF);
    const std::string banner(reinterpret_cast<const char*>(image.data() + 8));
    EXPECT_EQ(banner.rfind("VORPAGER stand-in EXEC image 1.0", 0), 0u) << banner;
}
