// File names on the screen: every byte shown is one the code page can show, and typed text
// turns back into the file system's UTF-8.
#include "platform/views/TFileNameText.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileNameText, ShowsWhatTheCodePageHasAndAQuestionMarkForTheRest) {
    struct Case {
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain.cpg", "plain.cpg"},
        {"caf\xC3\xA9", "caf\x82"},                     // e acute
        {"\xC3\x84rger \xE2\x96\x91", "\x8Erger \xB0"}, // A umlaut, light shade
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},             // two characters the code page lacks
        {"na\xEFve", "na?ve"},                          // Latin-1, not UTF-8
        {"cut\xC3", "cut?"},                            // a sequence cut short at the end
        {"\xC3\x28", "?("},                             // a lead byte without its follower
        {"bell\x07tab\tdel\x7F", "bell?tab?del?"},      // control characters
        {"c1\xC2\x85", "c1?"},                          // a C1 control character
        {"\xF0\x9F\x98\x80!", "?!"},                    // beyond the basic plane
        {std::string("nul\0in", 6), "nul?in"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFileNameText::toScreen(c.name), c.shown) << c.name;
    }
}

TEST(FileNameText, TypedTextBecomesUtf8) {
    EXPECT_EQ(TFileNameText::fromScreen("plain"), "plain");
    EXPECT_EQ(TFileNameText::fromScreen("caf\x82"), "caf\xC3\xA9");
    EXPECT_EQ(TFileNameText::fromScreen("\xB0\xE1"), "\xE2\x96\x91\xC3\x9F");
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F) {
            continue;
        }
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(TFileNameText::toScreen(TFileNameText::fromScreen(one)), one) << b;
    }
}

TEST(FileNameText, ATextTooWideIsCutInTheMiddleWithAMark) {
    struct Case {
        const char* shown;
        int width;
        const char* fitted;
        int head;
    } cases[] = {
        {"SITE1.CPG", 14, "SITE1.CPG", 9},                  // fits: as it is
        {"exactly-14.cpg", 14, "exactly-14.cpg", 14},       // exactly fits
        {"simulated-pager-1.cpg", 14, "simulat~-1.cpg", 7}, // start, mark, end
        {"configurations/", 14, "configu~tions/", 7},       // a directory keeps its "/"
        {"abcdef", 3, "a~f", 1},
        {"abcdef", 2, "ab", 2}, // no room for a mark
        {"abcdef", 0, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFileNameText::fitted(c.shown, c.width), c.fitted) << c.shown << " " << c.width;
        EXPECT_EQ(TFileNameText::fittedHead(c.shown, c.width), c.head) << c.shown << " " << c.width;
    }
}
