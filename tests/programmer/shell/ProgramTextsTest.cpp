#include "programmer/shell/data/ProgramTexts.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(ProgramTextsTest, TitleIsCentredOnAnEightyColumnScreen) {
    EXPECT_EQ(titleText, "VORELLA Pager Programming Software");
    // The title has 34 characters, and (80 - 34) / 2 is 23.
    EXPECT_EQ((80 - titleText.size()) / 2, 23u);
}

// The box is 62 by 15; its static text gets 57 columns and 10 rows above the Ok button.
TEST(ProgramTextsTest, AboutTextNamesProgramVersionAndMakerAndFitsItsBox) {
    const std::string text(aboutText());
    EXPECT_NE(text.find("VORELLA Pager Programming Software"), std::string::npos);
    EXPECT_NE(text.find(std::string("Version ") + VORPAGER_VERSION), std::string::npos);
    EXPECT_NE(text.find("TELVANE"), std::string::npos);
    EXPECT_EQ(aboutText().data()[aboutText().size()], '\0');

    std::istringstream lines(text);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        if (line.empty()) {
            continue;
        }
        EXPECT_EQ(line[0], '\x03') << "row " << rows << " is not centred";
        // The leading centring mark takes no column.
        EXPECT_LE(line.size() - 1, 57u) << "row " << rows;
    }
    EXPECT_LE(rows, 10);
    // getline would not count the empty row after a final newline.
    EXPECT_NE(text.back(), '\n');
}
