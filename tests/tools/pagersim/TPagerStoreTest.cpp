/*
 * Saves codeplugs to a temporary archive and loads them back, checking the text of the file and
 * the results for a missing and a foreign file. Each fixture test has a path of its own, removed
 * in TearDown.
 */
#include "tools/pagersim/TPagerStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TPagerStoreTest : public ::testing::Test {
protected:
    // remove just returns false when a test has left no file.
    void TearDown() override { std::filesystem::remove(path); }

    std::string fileText() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::filesystem::path path =
        testing::TempDir() + "pagersim-store-" +
        testing::UnitTest::GetInstance()->current_test_info()->name() + ".cpg";
};

} // namespace

TEST_F(TPagerStoreTest, SavesAnEighteenLineArchiveAndLoadsTheSameBytes) {
    TPagerStore store(path);
    TPagerStore::Codeplug codeplug = TPagerStore::defaultCodeplug();
    codeplug[200] = 0x42;
    ASSERT_TRUE(store.save(codeplug));
    const std::string text = fileText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 18);
    // rfind with position 0 tests for the beginning; the binary read keeps the CR LF visible.
    EXPECT_EQ(text.rfind("S00C00004D455249444F54455842\r\n", 0), 0u);

    // Starts out zeroed, so an equal result must have come from the file.
    TPagerStore::Codeplug loaded{};
    std::string error;
    ASSERT_EQ(store.load(loaded, error), TPagerStore::LoadResult::loaded) << error;
    EXPECT_EQ(loaded, codeplug);
}

TEST_F(TPagerStoreTest, AMissingFileAndAForeignFileAreToldApart) {
    TPagerStore store(path);
    TPagerStore::Codeplug codeplug{};
    codeplug.fill(0xAA);
    std::string error;
    EXPECT_EQ(store.load(codeplug, error), TPagerStore::LoadResult::missing);

    // The temporary stream is closed at the end of this statement, so load finds the text in the
    // file.
    std::ofstream(path) << "not an archive\n";
    EXPECT_EQ(store.load(codeplug, error), TPagerStore::LoadResult::invalid);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(codeplug[0], 0xAA); // untouched
}

TEST(TPagerStore, TheDefaultCodeplugIsThatOfAProgrammedPager) {
    const auto codeplug = TPagerStore::defaultCodeplug();
    EXPECT_EQ(codeplug[0], ',');
    EXPECT_EQ(std::string(codeplug.begin() + 92, codeplug.begin() + 102), "0012345678");
}
