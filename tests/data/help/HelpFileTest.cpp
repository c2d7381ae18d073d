// The help file the build put into the run directory, read with this test's own reader of
// the format: a topic count, one offset per topic, each topic's length and text (32-bit
// little-endian numbers). Each topic must be what its source in data/help says, and a text
// the help window shows whole: lines of at most 74 printable characters, each ended by a
// line feed, no more than 350 lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The help contexts of the topics, block by block: 0-3, 1000-1044, 2000-2024, 3000-3072.
std::vector<int> contextsOfTopics() {
    std::vector<int> contexts;
    for (auto [first, size] : {std::pair{0, 4}, {1000, 45}, {2000, 25}, {3000, 73}}) {
        for (int i = 0; i < size; ++i) {
            contexts.push_back(first + i);
        }
    }
    return contexts;
}

class HelpFile {
public:
    explicit HelpFile(std::string bytes) : bytes_(std::move(bytes)) {}

    bool has(std::uint64_t at, std::uint64_t n) const { return at + n <= bytes_.size(); }
    std::uint32_t word(std::uint64_t at) const {
        std::uint32_t w = 0;
        for (int i = 3; i >= 0; --i) {
            w = w << 8 | static_cast<unsigned char>(bytes_[at + static_cast<std::uint64_t>(i)]);
        }
        return w;
    }
    std::size_t size() const { return bytes_.size(); }
    std::string text(std::uint64_t at, std::uint64_t n) const { return bytes_.substr(at, n); }

private:
    std::string bytes_;
};

// The topic sources by help context.
std::map<int, fs::path> sources() {
    std::map<int, fs::path> found;
    for (const auto& entry : fs::directory_iterator(VORPAGER_HELP_SOURCES)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 5 && name.substr(name.size() - 4) == ".txt" &&
            name.find_first_not_of("0123456789") == 4) {
            found[std::stoi(name.substr(0, 4))] = entry.path();
        }
    }
    return found;
}

} // namespace

TEST(HelpFile, HoldsEveryTopicOfItsSourcesInTheFormatTheWindowReads) {
    const HelpFile file(readAll(fs::path(VORPAGER_RUN_DIR) / "Vorpager.hlp"));
    const std::vector<int> contexts = contextsOfTopics();
    ASSERT_EQ(contexts.size(), 147u);
    ASSERT_TRUE(file.has(0, 4)) << "no topic count";
    ASSERT_EQ(file.word(0), 147u);
    ASSERT_TRUE(file.has(4, 4 * 147));

    const std::map<int, fs::path> source = sources();
    EXPECT_EQ(source.size(), 147u);
    std::uint64_t expectedOffset = 4 + 4 * 147;
    for (std::uint32_t t = 0; t < 147; ++t) {
        const int context = contexts[t];
        const std::uint32_t offset = file.word(4 + 4 * t);
        // The topics follow each other in their order, with nothing in between.
        ASSERT_EQ(offset, expectedOffset) << "topic " << t;
        ASSERT_TRUE(file.has(offset, 4)) << "topic " << t;
        const std::uint32_t length = file.word(offset);
        ASSERT_TRUE(file.has(offset + 4ull, length)) << "topic " << t;
        expectedOffset = offset + 4ull + length;
        const std::string text = file.text(offset + 4ull, length);

        ASSERT_EQ(source.count(context), 1u) << "context " << context;
        EXPECT_EQ(text, readAll(source.at(context)))
            << "context " << context << ": the build's help file is not that of data/help";

        ASSERT_FALSE(text.empty()) << "context " << context;
        EXPECT_EQ(text.back(), '\n') << "context " << context;
        EXPECT_NE(text.find_first_not_of(" \n"), std::string::npos) << "context " << context;
        int lines = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            ASSERT_NE(end, std::string::npos);
            ++lines;
            const std::string line = text.substr(start, end - start);
            EXPECT_LE(line.size(), 74u) << "context " << context << " line " << lines;
            for (char c : line) {
                EXPECT_TRUE(c >= 0x20 && c <= 0x7E)
                    << "context " << context << " line " << lines << " byte " << int(c);
            }
            start = end + 1;
        }
        EXPECT_LE(lines, 350) << "context " << context;
    }
    EXPECT_EQ(expectedOffset, file.size()) << "bytes after the last topic";
}
