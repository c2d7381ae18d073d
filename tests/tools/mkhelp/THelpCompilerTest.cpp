/*
 * Compiles small help sources in memory and checks the encoded file and the wording of the
 * problems found. Sources go in through add, encode then builds the file, and problems lists what
 * was wrong with them.
 */
#include "tools/mkhelp/THelpCompiler.h"
#include "programmer/help/HelpTopics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A compiler holding a short source for every context but `except`.
THelpCompiler everyTopicBut(int except = -1) {
    THelpCompiler compiler;
    for (std::uint16_t t = 0; t < help::helpTopicCount; ++t) {
        const std::uint16_t context = *help::contextOfTopic(t);
        // The context is unsigned, so the default of -1 matches none and leaves no topic out.
        if (context != except) {
            compiler.add(context, "topic " + std::to_string(t),
                         "topic " + std::to_string(t) + "\n");
        }
    }
    return compiler;
}

// Reads four bytes as a little-endian number, from the highest byte down. The cast keeps bytes
// from 0x80 up from being sign-extended, and at() throws when the file is too short.
std::uint32_t wordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t w = 0;
    for (int i = 3; i >= 0; --i) {
        w = w << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return w;
}

} // namespace

TEST(THelpCompiler, EncodesEveryTopicBehindItsOffsetAndLength) {
    THelpCompiler compiler = everyTopicBut();
    const std::string file = compiler.encode();
    ASSERT_TRUE(compiler.problems().empty()) << compiler.problems().front();
    ASSERT_EQ(wordAt(file, 0), help::helpTopicCount);
    for (std::uint32_t t = 0; t < help::helpTopicCount; ++t) {
        // Behind the topic count comes one offset a topic, so that of topic 2 is at byte 12. It
        // counts from the start of the file and leads to a length word with the text right behind
        // it.
        const std::uint32_t offset = wordAt(file, 4 + 4 * t);
        const std::string text = "topic " + std::to_string(t) + "\n";
        ASSERT_EQ(wordAt(file, offset), text.size()) << t;
        EXPECT_EQ(file.substr(offset + 4, text.size()), text) << t;
    }
}

TEST(THelpCompiler, NamesTheContextOfAMissingTopic) {
    THelpCompiler compiler = everyTopicBut(3058);
    // A missing source can be told only when adding is over, so encode has to run before problems
    // is read.
    compiler.encode();
    ASSERT_EQ(compiler.problems().size(), 1u);
    EXPECT_EQ(compiler.problems()[0], "help context 3058: has no source");
}

TEST(THelpCompiler, RefusesASourceThatIsNoTopicAsTheWindowShowsIt) {
    const std::string tooWide = std::string(75, 'w') + "\n";
    std::string tooLong;
    for (int i = 0; i < 351; ++i) {
        tooLong += "line\n";
    }
    // Lines and columns count from 1, and columns are bytes: the two-byte accented letter is
    // refused at its first byte, 0xC3 = 195.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "src: is empty"},
        {"  \n\n \n", "src: is empty"},
        {"no line feed", "src: does not end with a line feed"},
        {"ok\n" + tooWide, "src:2: has 75 characters, more than 74"},
        {"tab\there\n", "src:1: column 4 holds byte 9, not printable ASCII"},
        {"cr\r\n", "src:1: column 3 holds byte 13, not printable ASCII"},
        {"caf\xC3\xA9\n", "src:1: column 4 holds byte 195, not printable ASCII"},
        {"\x7F\n", "src:1: column 1 holds byte 127, not printable ASCII"},
        {tooLong, "src: has 351 lines, more than 350"},
    };
    for (const auto& [text, problem] : cases) {
        THelpCompiler compiler;
        compiler.add(0, "src", text);
        ASSERT_FALSE(compiler.problems().empty()) << problem;
        EXPECT_EQ(compiler.problems()[0], problem);
    }
    THelpCompiler fine;
    // Both limits reached at once: 74 characters of the last printable ASCII code, and 1 + 349 =
    // 350 lines. Blank lines are accepted as long as there is some text.
    fine.add(0, "src", std::string(74, '~') + "\n" + std::string(349, '\n'));
    EXPECT_TRUE(fine.problems().empty());
}

TEST(THelpCompiler, RefusesAContextWithoutATopicAndASecondSource) {
    THelpCompiler compiler;
    compiler.add(1045, "a", "text\n");
    compiler.add(1007, "b", "text\n");
    compiler.add(1007, "c", "other\n");
    ASSERT_EQ(compiler.problems().size(), 2u);
    EXPECT_EQ(compiler.problems()[0], "a: names help context 1045, which has no topic");
    EXPECT_EQ(compiler.problems()[1],
              "c: is a second source of help context 1007 (the first is b)");
}

TEST(THelpCompiler, TakesTheContextFromTheLeadingFourDigitsOfTheName) {
    EXPECT_EQ(THelpCompiler::contextOfName("0000-general.txt"), 0);
    EXPECT_EQ(THelpCompiler::contextOfName("3058-code-b.txt"), 3058);
    EXPECT_EQ(THelpCompiler::contextOfName("1007.txt"), 1007);
    // Three or five digits do not count, nor do four with nothing after them; -1 stands for no
    // context.
    EXPECT_EQ(THelpCompiler::contextOfName("307-x.txt"), -1);
    EXPECT_EQ(THelpCompiler::contextOfName("30580-x.txt"), -1);
    EXPECT_EQ(THelpCompiler::contextOfName("code-b.txt"), -1);
    EXPECT_EQ(THelpCompiler::contextOfName("1007"), -1);
}
