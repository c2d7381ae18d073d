#include "programmer/shell/MessageTable.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct Expected {
    int number;
    std::string text;
    int kind;
};

// Written out byte by byte, not through the table's own layout helper.
const Expected representative[] = {
    {0,
     "\x03 *** Memory Allocation Error *** \n\n\n"
     "\x03 This is a FATAL ERROR, immediately exit the programmer! ",
     mkError},
    {9, "\x03 *** File I/O Error *** \n\n\n\x03 File could not be opened! ", mkError},
    {12,
     "\x03 *** File I/O Error *** \n\n\n"
     "\x03 File is archived as read-only!  This file cannot be written to! ",
     mkError},
    {14,
     "\x03 *** Device I/O Error *** \n\n\n"
     "\x03 Specified hard-contact port is not available on this machine! ",
     mkRetryWarning},
    {27, "\x03 *** Programming Error *** \n\n\n\x03 The codeplug was not programmed properly! ",
     mkRetryWarning},
    {28,
     "\x03 *** Programming Error *** \n\n\n"
     "\x03 This version of the pager software does not support setting "
     "\"Out of Range Indicator\" Option",
     mkError},
    {33,
     "\x03 *** Printer Error *** \n\n\n"
     "\x03 An error has occurred at the printer!  Verify that the printer is connected, "
     "on-line and has paper. ",
     mkError},
    {34, "\n\n\x03 Are you sure you wish to Quit? ", mkQuery},
    {35, "\n\n\x03 Are you sure you wish to delete this file! ", mkWarning},
    {36,
     "\x03 Codeplug data on the desktop is not saved!  Do you wish to save and continue or "
     "cancel the operation? ",
     mkWarning},
    {37,
     "\x03 *** Drive Error *** \n\n\n"
     "\x03 The drive selected is invalid or not ready, therefore resetting to previous drive "
     "and path. ",
     mkNone},
    {38,
     "\x03 *** Invalid Argument(s) *** \n\n\n"
     "\x03 One or more of the arguments passed are invalid and therefore ignored. ",
     mkInformation},
    {1044,
     "\x03 *** Invalid Frequency *** \n\n\n"
     "\x03 Frequency was out of range!  It will be reset to 000.00000. ",
     mkError},
    {1063,
     "\x03 *** Invalid Reacquistion Timeout *** \n\n\n"
     "\x03 Timeout for Reacquistion is out of range!  Valid range is 6 to 60 minutes. ",
     mkError},
    // Empty entries, and numbers outside the table.
    {13, "", mkNone},
    {29, "", mkNone},
    {31, "", mkNone},
    {32, "", mkNone},
    {1000, "", mkNone},
    {1045, "", mkNone},
    {1064, "", mkNone},
    {-1, "", mkNone},
    {39, "", mkNone},
    {999, "", mkNone},
    {1065, "", mkNone},
    {INT_MAX, "", mkNone},
};

} // namespace

TEST(MessageTableTest, TextsAndKindsAreTheProgrammersOwn) {
    for (const Expected& expected : representative) {
        SCOPED_TRACE(testing::Message() << "message " << expected.number);
        EXPECT_EQ(messageText(expected.number), expected.text);
        EXPECT_EQ(messageKind(expected.number), expected.kind);
    }
}

// The views take data() as a C string.
TEST(MessageTableTest, EveryEntryFollowsItsLayoutAndEndsInAZero) {
    int filled = 0;
    for (int number = 0; number <= 1064; ++number) {
        const std::string_view text = messageText(number);
        ASSERT_EQ(text.data()[text.size()], '\0') << number;
        if (text.empty()) {
            continue;
        }
        ++filled;
        SCOPED_TRACE(testing::Message() << "message " << number);
        if (number >= 34 && number <= 36) {
            continue; // the three questions, checked above
        }
        const std::size_t split = text.find("\n\n\n\x03");
        ASSERT_NE(split, std::string_view::npos);
        const std::string_view title = text.substr(1, split - 1);
        const std::string_view body = text.substr(split + 4);
        EXPECT_EQ(text[0], '\x03');
        EXPECT_EQ(title.substr(0, 5), " *** ");
        EXPECT_EQ(title.substr(title.size() - 5), " *** ");
        EXPECT_EQ(body.front(), ' ');
        EXPECT_EQ(body.back() == ' ', number != 28);
        EXPECT_EQ(body.find('\n'), std::string_view::npos);
    }
    EXPECT_EQ(filled, 43);
}

TEST(MessageTableTest, CallersFindTheirMessagesByOffset) {
    EXPECT_EQ(messageText(archiveErrorMessage(5)), messageText(9));
    EXPECT_NE(messageText(archiveErrorMessage(1)).find("Invalid record type found!"),
              std::string_view::npos);
    EXPECT_NE(messageText(archiveErrorMessage(8)).find("read-only"), std::string_view::npos);
    EXPECT_NE(messageText(pagerErrorMessage(2)).find("hard-contact port"), std::string_view::npos);
    EXPECT_NE(messageText(pagerErrorMessage(15)).find("not programmed properly"),
              std::string_view::npos);
    EXPECT_NE(messageText(printerErrorMessage(2)).find("printer port"), std::string_view::npos);
    EXPECT_NE(messageText(correctedFieldMessage(3044)).find("Invalid Frequency"),
              std::string_view::npos);
    EXPECT_NE(messageText(correctedFieldMessage(3062)).find("Battery Cycle 2"),
              std::string_view::npos);
}

TEST(MessageTableTest, KindsHaveTheirFrameTitles) {
    EXPECT_EQ(kindTitle(mkNone), "");
    EXPECT_EQ(kindTitle(mkInformation), "Information");
    EXPECT_EQ(kindTitle(mkWarning), "Warning");
    EXPECT_EQ(kindTitle(mkError), "Error");
    EXPECT_EQ(kindTitle(mkRetryWarning), "Warning");
    EXPECT_EQ(kindTitle(mkQuery), "Query");
    EXPECT_EQ(kindTitle(6), "");
    EXPECT_EQ(kindTitle(-1), "");
}

TEST(MessageTableTest, NoticesOutsideTheTable) {
    EXPECT_EQ(printedNotice, "\n\x03 Codeplug has been sent to the Printer! ");
    EXPECT_EQ(readNotice, "\n\x03 Codeplug has been Read! ");
    EXPECT_EQ(programmedNotice, "\n\x03 Codeplug Programmed Successfully! ");
    EXPECT_EQ(retriesLeftText(3), "\n\n\x03 The pager now has 3 retries left! ");
    EXPECT_EQ(retriesLeftText(0), "\n\n\x03 The pager now has 0 retries left! ");
    // Whatever the pager replies, the text is a number and nothing else.
    EXPECT_EQ(retriesLeftText(-2147483647 - 1),
              "\n\n\x03 The pager now has -2147483648 retries left! ");
}
