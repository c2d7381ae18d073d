#include "tools/pagersim/TPagerStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

} // namespace

TEST(TPagerStore, WritesEighteenCrlfLinesOfTheArchiveFormat) {
    TPagerStore::Codeplug codeplug{};
    codeplug.fill(0xFF);
    const std::string text = TPagerStore::format(codeplug.data(), codeplug.size());
    const auto records = lines(text);
    ASSERT_EQ(records.size(), 18u);
    EXPECT_EQ(
        text.size(), (records.size() * 2) + [&] {
            std::size_t n = 0;
            for (const auto& r : records) {
                n += r.size();
            }
            return n;
        }()); // nothing but CRLF-ended lines
    EXPECT_EQ(records[0], "S00C00004D455249444F54455842");
    EXPECT_EQ(records[2], "S1130010" + std::string(32, 'F') + "EC");
    EXPECT_EQ(records[17], "S90901005155494C4C4F1F");
}

TEST(TPagerStore, SavesAndLoadsTheSameBytes) {
    const std::filesystem::path path = testing::TempDir() + "pagersim-store-test.cpg";
    TPagerStore store(path);
    TPagerStore::Codeplug codeplug = TPagerStore::defaultCodeplug();
    codeplug[200] = 0x42;
    ASSERT_TRUE(store.save(codeplug));
    TPagerStore::Codeplug loaded{};
    std::string error;
    ASSERT_EQ(store.load(loaded, error), TPagerStore::LoadResult::loaded) << error;
    EXPECT_EQ(loaded, codeplug);
    std::filesystem::remove(path);
    EXPECT_EQ(store.load(loaded, error), TPagerStore::LoadResult::missing);
}

TEST(TPagerStore, TheDefaultCodeplugIsThatOfAProgrammedPager) {
    const auto codeplug = TPagerStore::defaultCodeplug();
    EXPECT_EQ(codeplug[0], ',');
    EXPECT_EQ(std::string(codeplug.begin() + 92, codeplug.begin() + 102), "0012345678");
}

TEST(TPagerStore, ShortArchivesAreCompletedWithZeros) {
    const uint8_t bytes[20] = {',', 1, 2, 3};
    TPagerStore::Codeplug codeplug{};
    codeplug.fill(0xAA);
    std::string error;
    ASSERT_TRUE(TPagerStore::parse(TPagerStore::format(bytes, sizeof bytes), codeplug, error));
    EXPECT_EQ(codeplug[3], 3);
    EXPECT_EQ(codeplug[19], 0);
    EXPECT_EQ(codeplug[255], 0);
}

struct BadArchive {
    const char* label;
    std::string text;
};

void PrintTo(const BadArchive& archive, std::ostream* out) {
    *out << archive.label;
}

class TPagerStoreRejects : public ::testing::TestWithParam<BadArchive> {};

TEST_P(TPagerStoreRejects, WithAReason) {
    TPagerStore::Codeplug codeplug{};
    std::string error;
    EXPECT_FALSE(TPagerStore::parse(GetParam().text, codeplug, error));
    EXPECT_FALSE(error.empty());
}

namespace {

std::string good() {
    const uint8_t bytes[16] = {',', 1, 2};
    return TPagerStore::format(bytes, sizeof bytes);
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Archives, TPagerStoreRejects,
    ::testing::Values(BadArchive{"Empty", ""},
                      BadArchive{"OtherName",
                                 replaced(good(), "4D455249444F544558", "4D455249444F544559")},
                      BadArchive{"Checksum", replaced(good(), "2C0102", "2C0103")},
                      BadArchive{"ShortLine", replaced(good(), "2C0102", "2C01")},
                      BadArchive{"LowerCaseS", replaced(good(), "S113", "s113")},
                      BadArchive{"RecordType5", replaced(good(), "S113", "S513")},
                      BadArchive{"NoEndRecord", good().substr(0, good().find("S9"))},
                      BadArchive{"EndWithoutLineEnd", good().substr(0, good().size() - 2)}),
    [](const ::testing::TestParamInfo<BadArchive>& info) { return info.param.label; });
