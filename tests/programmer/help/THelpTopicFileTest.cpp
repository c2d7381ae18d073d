/*
 * Reads small help files, built in memory and written to temporary files, through THelpTopicFile
 * and compares the lines with those expected. linesOf() repeats readLine() until no bytes are
 * left, so most tests compare whole topics at once, while those about the reading place call
 * readLine() themselves. The reader remembers where it stopped in a topic, which makes the order
 * of calls part of what is tested. The later tests turn to absent topics, a missing file, and
 * files whose numbers do not fit their size.
 */
#include "programmer/help/THelpTopicFile.h"
#include "tests/programmer/help/HelpFileBytes.h"
#include "tests/programmer/help/TTempFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using helptest::helpFileOf;
using helptest::word;

namespace {

// Every line of a topic, read the way the help window reads it.
std::vector<std::string> linesOf(THelpTopicFile& file, uint32_t topic) {
    // Starts where the reader stands, so a topic left half read gives only its remaining lines.
    // There is always at least one entry: a topic without text gives one empty line, not an empty
    // list.
    std::vector<std::string> lines;
    char line[THelpTopicFile::lineBufferSize];
    uint32_t left = 0;
    do {
        left = file.readLine(topic, line);
        // The buffer is taken as a C string, so a line ends here at its first zero byte.
        lines.emplace_back(line);
    } while (left > 0 && lines.size() < 1000);
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(THelpTopicFile, ReadsEachTopicLineByLineWithTheBytesLeft) {
    TTempFile f(helpFileOf({"general\nsecond line\n", "one\n", "a\n\nb\n"}));
    THelpTopicFile file;
    ASSERT_EQ(file.open(f.path()), THelpTopicFile::stOk);
    EXPECT_EQ(file.topicCount(), 3u);
    char line[THelpTopicFile::lineBufferSize];
    // The topic has 20 bytes. "general" and its line feed use 8, which leaves 12, the last line
    // feed included.
    EXPECT_EQ(file.readLine(0, line), 12u);
    EXPECT_STREQ(line, "general");
    EXPECT_EQ(file.readLine(0, line), 0u);
    EXPECT_STREQ(line, "second line");
    EXPECT_EQ(linesOf(file, 1), Lines({"one"}));
    EXPECT_EQ(linesOf(file, 2), Lines({"a", "", "b"}));
    EXPECT_FALSE(file.damaged());
}

TEST(THelpTopicFile, ATopicStartsAgainWhenAnotherWasAskedForOrItWasReadToItsEnd) {
    TTempFile f(helpFileOf({"x1\nx2\nx3\n", "y1\ny2\n"}));
    THelpTopicFile file;
    ASSERT_EQ(file.open(f.path()), THelpTopicFile::stOk);
    char line[THelpTopicFile::lineBufferSize];
    file.readLine(0, line);
    // Asking for topic 1 drops the place in topic 0, so the next read of topic 0 gives "x1" again.
    file.readLine(1, line);
    EXPECT_STREQ(line, "y1");
    file.readLine(0, line);
    EXPECT_STREQ(line, "x1");
    // Goes on after the "x1" just read. Having reached the end, the same call then starts from the
    // top.
    EXPECT_EQ(linesOf(file, 0), Lines({"x2", "x3"}));
    EXPECT_EQ(linesOf(file, 0), Lines({"x1", "x2", "x3"}));
}

// Each reader keeps its own place: a topic left half read by one reader does not make
// another start in the middle of it.
TEST(THelpTopicFile, TwoReadersOfOneTopicDoNotShareTheirPlace) {
    TTempFile f(helpFileOf({"a\nb\nc\n"}));
    THelpTopicFile first;
    THelpTopicFile second;
    ASSERT_EQ(first.open(f.path()), THelpTopicFile::stOk);
    ASSERT_EQ(second.open(f.path()), THelpTopicFile::stOk);
    char line[THelpTopicFile::lineBufferSize];
    first.readLine(0, line);
    EXPECT_EQ(linesOf(second, 0), Lines({"a", "b", "c"}));
    EXPECT_EQ(linesOf(first, 0), Lines({"b", "c"}));
}

// A line has at most 74 characters; a longer one goes on in the next line, and a line of
// exactly 74 takes its line feed along.
TEST(THelpTopicFile, ALineOfMoreThan74CharactersGoesOnInTheNextLine) {
    const std::string full(74, 'f');
    const std::string longer = std::string(74, 'l') + "tail";
    // Comes back as 74 + 74 + 52 characters.
    const std::string veryLong(200, 'v');
    TTempFile f(helpFileOf({full + "\nnext\n", longer + "\nnext\n", veryLong + "\n"}));
    THelpTopicFile file;
    ASSERT_EQ(file.open(f.path()), THelpTopicFile::stOk);
    EXPECT_EQ(linesOf(file, 0), Lines({full, "next"}));
    EXPECT_EQ(linesOf(file, 1), Lines({std::string(74, 'l'), "tail", "next"}));
    EXPECT_EQ(linesOf(file, 2),
              Lines({std::string(74, 'v'), std::string(74, 'v'), std::string(52, 'v')}));
}

TEST(THelpTopicFile, BytesOtherThanTheLineFeedBelongToTheLine) {
    // The second topic ends by its length alone, with no line feed to mark it.
    TTempFile f(helpFileOf({"carriage\r\n\x01\xB3\xFF\n", "no line feed at the end"}));
    THelpTopicFile file;
    ASSERT_EQ(file.open(f.path()), THelpTopicFile::stOk);
    EXPECT_EQ(linesOf(file, 0), Lines({"carriage\r", "\x01\xB3\xFF"}));
    EXPECT_EQ(linesOf(file, 1), Lines({"no line feed at the end"}));
}

TEST(THelpTopicFile, ATopicTheFileDoesNotHaveIsOneEmptyLine) {
    TTempFile f(helpFileOf({"only\n", ""}));
    THelpTopicFile file;
    ASSERT_EQ(file.open(f.path()), THelpTopicFile::stOk);
    // For the last number the place in the index, 4 + 4 * 0xFFFFFFFF, would wrap to 0 in 32 bits
    // and hit the count.
    for (uint32_t topic : {2u, 146u, 0xFFFFFFFFu}) {
        EXPECT_EQ(linesOf(file, topic), Lines({""})) << topic;
        EXPECT_FALSE(file.damaged());
    }
    // A topic of no bytes, too.
    EXPECT_EQ(linesOf(file, 1), Lines({""}));
}

TEST(THelpTopicFile, AMissingFileIsStatus2) {
    TTempFile f;
    f.remove();
    THelpTopicFile file;
    EXPECT_EQ(file.open(f.path()), THelpTopicFile::stNoFile);
    EXPECT_EQ(file.topicCount(), 0u);
    // Reading after a failed open is allowed and gives the same single empty line as an absent
    // topic.
    EXPECT_EQ(linesOf(file, 0), Lines({""}));
}

namespace {

struct DamagedCase {
    const char* name;
    // The whole file. Bytes with zeros in a literal need their length given, or the string would
    // end at the first zero.
    std::string bytes;
    uint32_t topic;
    Lines lines;
    // A text cut short by the end of the file does not count as damage; a topic that the count
    // claims but that cannot be reached does.
    bool damaged;
};

// The offset of topic 0 in a file of one topic.
const uint32_t firstText = 8;

} // namespace

// Counts, offsets and lengths that point outside the file give empty or cut topics, never a
// read outside it.
TEST(THelpTopicFile, NeverTrustsTheNumbersOfTheFile) {
    // In the last case topic 0 starts at 4, inside the index. The word there, 4, is taken as its
    // length, and the next word, 8, as its text: the bytes 08 00 00 00. Up to the first zero that
    // is the line "\x08".
    const std::vector<DamagedCase> cases = {
        {"a file of 0 bytes", "", 0, {""}, true},
        {"no room for the count", std::string("\x01\x00\x00", 3), 0, {""}, true},
        {"a count and no offsets", word(3), 1, {""}, true},
        {"4 G topics claimed, one there",
         word(0xFFFFFFFF) + word(firstText) + word(3) + "ok\n",
         0,
         {"ok"},
         false},
        {"4 G topics claimed, the last asked for",
         word(0xFFFFFFFF) + word(firstText),
         0xFFFFFFFE,
         {""},
         true},
        {"an offset past the end", word(1) + word(5000) + word(3) + "ok\n", 0, {""}, true},
        {"a negative-looking offset", word(1) + word(0x80000000) + word(3) + "ok\n", 0, {""}, true},
        {"an offset right at the end", word(1) + word(8), 0, {""}, true},
        {"a length past the end",
         word(1) + word(firstText) + word(1000) + "cut\nhere",
         0,
         {"cut", "here"},
         false},
        {"a negative-looking length",
         word(1) + word(firstText) + word(0xFFFFFFF0) + "all\n",
         0,
         {"all"},
         false},
        {"an offset into the index", word(2) + word(4) + word(firstText), 0, {"\x08"}, false},
    };
    for (const DamagedCase& c : cases) {
        TTempFile f(c.bytes);
        THelpTopicFile file;
        // Even a file of 0 bytes opens; bad numbers show only when a topic is read, so damaged()
        // is asked after linesOf().
        ASSERT_EQ(file.open(f.path()), THelpTopicFile::stOk) << c.name;
        EXPECT_EQ(linesOf(file, c.topic), c.lines) << c.name;
        EXPECT_EQ(file.damaged(), c.damaged) << c.name;
    }
}
