/*
 * Checks the texts, kinds and box titles behind the programmer's messages, and the functions that
 * turn a status code or a field number into one of them. A sample of entries is compared in full,
 * then every number from 0 to 1064 is held to the common layout, so a slip in an entry outside the
 * sample still shows. The status tests go from code to message number and on to the wording, which
 * ties the two together. The last tests cover texts that are put together at run time, with their
 * counts and singular or plural forms.
 */
#include "programmer/shell/data/MessageTable.h"
#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/pager/service/THardContact.h"
#include "programmer/pager/service/TMaskTable.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/port/TPort.h"
#include "programmer/port/TransferStatus.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// The number is a plain int because the samples also include values that are no message, such as
// -1, 40 and INT_MAX.
struct Expected {
    int number;
    std::string text;
    // Not implied by the text: message 37 has a text and still expects mkNone, as the empty
    // entries do.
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
    {39,
     "\x03 *** Protocol Error *** \n\n\n"
     "\x03 The pager did not store the codeplug that was sent!  Check the nest contacts and "
     "program it again. ",
     mkRetryWarning},
    {1044,
     "\x03 *** Invalid Frequency *** \n\n\n"
     "\x03 Frequency was out of range!  It will be reset to 000.00000. ",
     mkError},
    {1063,
     "\x03 *** Invalid Reacquistion Timeout *** \n\n\n"
     "\x03 Timeout for Reacquistion is out of range!  Valid range is 6 to 60 minutes. ",
     mkError},
    // Empty entries, and numbers outside the table.
    {13,
     "\x03 *** Device I/O Error *** \n\n\n"
     "\x03 The transfer could not be started!  Free some memory (close other programs) and "
     "retry. ",
     mkRetryWarning},
    {29, "", mkNone},
    {31, "", mkNone},
    {32, "", mkNone},
    {1000, "", mkNone},
    {1045, "", mkNone},
    {1064, "", mkNone},
    {-1, "", mkNone},
    {40, "", mkNone},
    {999, "", mkNone},
    {1065, "", mkNone},
    {INT_MAX, "", mkNone},
};

} // namespace

// Numbers outside the table must answer like its empty entries, with an empty text and mkNone, so
// a caller needs no range check of its own.
TEST(MessageTableTest, TextsAndKindsAreTheProgrammersOwn) {
    for (const Expected& expected : representative) {
        SCOPED_TRACE(testing::Message() << "message " << expected.number);
        EXPECT_EQ(messageText(static_cast<Msg>(expected.number)), expected.text);
        EXPECT_EQ(messageKind(static_cast<Msg>(expected.number)), expected.kind);
    }
}

// The views take data() as a C string.
TEST(MessageTableTest, EveryEntryFollowsItsLayoutAndEndsInAZero) {
    int filled = 0;
    // Also runs through the gap from 40 to 999, whose numbers answer with an empty text and are
    // skipped after the zero check.
    for (int number = 0; number <= 1064; ++number) {
        const std::string_view text = messageText(static_cast<Msg>(number));
        // Comes before the skip, because an empty text is handed on as a C string too.
        ASSERT_EQ(text.data()[text.size()], '\0') << number;
        if (text.empty()) {
            continue;
        }
        // Counted before the three questions are left out, so they are part of the total.
        ++filled;
        SCOPED_TRACE(testing::Message() << "message " << number);
        // These have no title line between asterisks, so the split below would not be found in
        // them.
        if (number >= 34 && number <= 36) {
            continue; // the three questions, checked above
        }
        // The title line ends in three line feeds and the body opens with its own centring mark.
        // For message 9 the split is at 25: the title is the 24 characters after the first mark,
        // and the body starts at 25 + 4 = 29.
        const std::size_t split = text.find("\n\n\n\x03");
        // Has to stop the test, since the two substrings are cut at this position.
        ASSERT_NE(split, std::string_view::npos);
        const std::string_view title = text.substr(1, split - 1);
        const std::string_view body = text.substr(split + 4);
        EXPECT_EQ(text[0], '\x03');
        EXPECT_EQ(title.substr(0, 5), " *** ");
        EXPECT_EQ(title.substr(title.size() - 5), " *** ");
        EXPECT_EQ(body.front(), ' ');
        // Message 28 is the exception, ending in the word Option with no blank after it.
        EXPECT_EQ(body.back() == ' ', number != 28);
        // The body is one paragraph; where its lines break is left to the view that shows it.
        EXPECT_EQ(body.find('\n'), std::string_view::npos);
    }
    // Without this total the loop would also pass on a table that had lost entries, because empty
    // ones are skipped.
    EXPECT_EQ(filled, 45);
}

// Every status code of the archive, the port, the protocol, the pager service and the
// masking table, and every corrected field, against the message it is shown with: the offsets
// of MessageNumbers.h are checked here and nowhere else.
TEST(MessageTableTest, EveryStatusCodeFindsItsMessage) {
    // The message is checked in two ways: found against expected for the number, and says, a
    // phrase of the text, for the wording. The first alone would not notice that a number and its
    // text had drifted apart.
    struct Case {
        const char* what;
        Msg found;
        Msg expected;
        const char* says;
    };
    // The same code means different things to different sources: 2 is a failed checksum for the
    // archive, a missing hard-contact port for the pager and a missing printer port for the
    // printer, hence one function for each. A corrected field is found by its number: 3044 gives
    // the frequency text and 3063 the timeout text, which the samples above have at 1044 and 1063,
    // 2000 lower.
    const Case cases[] = {
        {"archive 1", archiveErrorMessage(TArchiveFile::badRecordType), Msg::invalidRecordType,
         "Invalid record type found!"},
        {"archive 2", archiveErrorMessage(TArchiveFile::badChecksum), Msg::recordCheckFailed,
         "Error checking on record failed!"},
        {"archive 3", archiveErrorMessage(TArchiveFile::badLength), Msg::invalidRecordLength,
         "Invalid record length"},
        {"archive 4", archiveErrorMessage(TArchiveFile::badHeader), Msg::invalidHeaderRecord,
         "Invalid header record"},
        {"archive 5", archiveErrorMessage(TArchiveFile::cannotOpen), Msg::fileNotOpened,
         "could not be opened"},
        {"archive 6", archiveErrorMessage(TArchiveFile::noBuffer), Msg::noFileBuffer, "No buffer"},
        {"archive 7", archiveErrorMessage(TArchiveFile::unexpectedEof), Msg::unexpectedEndOfFile,
         "Unexpected End-of-File"},
        {"archive 8", archiveErrorMessage(TArchiveFile::readOnly), Msg::fileReadOnly, "read-only"},
        // Status 1 has two meanings; both get the one message that tells what to do.
        {"protocol 1", pagerErrorMessage(transferStatus::noMemory), Msg::transferNotStarted,
         "could not be started!  Free some memory"},
        {"port 1", pagerErrorMessage(transferStatus::badOperation), Msg::transferNotStarted,
         "could not be started!  Free some memory"},
        {"port 2", pagerErrorMessage(transferStatus::notAvailable), Msg::portNotAvailable,
         "hard-contact port is not available"},
        {"port 3", pagerErrorMessage(transferStatus::busy), Msg::interfaceBusy, "currently busy"},
        {"port 4", pagerErrorMessage(transferStatus::notInstalled), Msg::driverNotInstalled,
         "driver is not installed"},
        {"port 5", pagerErrorMessage(transferStatus::noData), Msg::noDataAvailable,
         "no data available"},
        {"protocol 6", pagerErrorMessage(transferStatus::noAcknowledge), Msg::noAcknowledgment,
         "No acknowledgment received!"},
        {"protocol 7", pagerErrorMessage(transferStatus::noEcho), Msg::noLineEcho,
         "No line-echo detected!"},
        {"protocol 8", pagerErrorMessage(transferStatus::invalidAcknowledge),
         Msg::invalidAcknowledgment, "Invalid acknowledgment received!"},
        {"protocol 9", pagerErrorMessage(transferStatus::passwordRefused), Msg::passwordInvalid,
         "The password sent is invalid!"},
        {"protocol 10", pagerErrorMessage(transferStatus::codeplugTimeout),
         Msg::codeplugNotReceived, "The codeplug was not received."},
        {"protocol 11", pagerErrorMessage(transferStatus::confirmTimeout), Msg::codeplugNotVerified,
         "The codeplug was not verified."},
        {"protocol 12", pagerErrorMessage(transferStatus::noPassword), Msg::noPagerPassword,
         "No pager password was supplied!"},
        {"protocol 13", pagerErrorMessage(transferStatus::unprogrammed), Msg::codeplugUnprogrammed,
         "codeplug is unprogrammed!"},
        {"service 14", pagerErrorMessage(transferStatus::noExecFile), Msg::execFileMissing,
         "EXEC file is missing!"},
        {"masking 15", pagerErrorMessage(transferStatus::notProgrammed), Msg::codeplugNotProgrammed,
         "not programmed properly!"},
        {"read-back 17", pagerErrorMessage(transferStatus::notStored), Msg::codeplugNotStored,
         "did not store the codeplug that was sent!"},
        {"printer 2", printerErrorMessage(2), Msg::printerNotAvailable,
         "printer port is not available"},
        {"printer 5", printerErrorMessage(5), Msg::printerError,
         "error has occurred at the printer"},
        {"field 3044", correctedFieldMessage(3044), Msg::invalidFrequency, "Frequency was out"},
        {"field 3053", correctedFieldMessage(3053), Msg::illegalAddress1,
         "Address 1 is an illegal"},
        {"field 3054", correctedFieldMessage(3054), Msg::invalidFrame1, "Frame for Address 1"},
        {"field 3057", correctedFieldMessage(3057), Msg::invalidBatteryCycle1,
         "Battery Cycle for Address 1"},
        {"field 3058", correctedFieldMessage(3058), Msg::illegalAddress2,
         "Address 2 is an illegal"},
        {"field 3059", correctedFieldMessage(3059), Msg::invalidFrame2, "Frame for Address 2"},
        {"field 3062", correctedFieldMessage(3062), Msg::invalidBatteryCycle2,
         "Battery Cycle for Address 2"},
        {"field 3063", correctedFieldMessage(3063), Msg::invalidReacquisitionTimeout,
         "Timeout for Reacquistion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as numbers, so that a failure prints the two message numbers.
        EXPECT_EQ(static_cast<int>(c.found), static_cast<int>(c.expected));
        // A phrase is enough here, as the layout has its own test.
        EXPECT_NE(messageText(c.found).find(c.says), std::string_view::npos)
            << messageText(c.found);
    }
    // Every port, protocol and service status is offered again with Retry and Abort.
    for (int status = 1; status <= 15; ++status) {
        EXPECT_EQ(messageKind(pagerErrorMessage(status)), mkRetryWarning) << status;
    }
    // Checked by itself because its code lies outside the 1 to 15 of the loop.
    EXPECT_EQ(messageKind(pagerErrorMessage(transferStatus::notStored)), mkRetryWarning);
}

// Both warning kinds share one title and differ in their buttons. Numbers that are no kind, here 6
// and -1, give an empty title, the same as mkNone.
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

// The last case is the smallest 32-bit int. It is written as a subtraction because 2147483648 does
// not fit an int, so the minus sign would be applied to a wider type.
TEST(MessageTableTest, NoticesOutsideTheTable) {
    EXPECT_EQ(printedNotice, "\n\x03 Codeplug has been sent to the Printer! ");
    EXPECT_EQ(readNotice, "\n\x03 Codeplug has been Read! ");
    EXPECT_EQ(programmedNotice, "\n\x03 Codeplug Programmed Successfully! ");
    // The count goes in as it is, and the noun stays plural whatever the number.
    EXPECT_EQ(retriesLeftText(3), "\n\n\x03 The pager now has 3 retries left! ");
    EXPECT_EQ(retriesLeftText(0), "\n\n\x03 The pager now has 0 retries left! ");
    // Whatever the pager replies, the text is a number and nothing else.
    EXPECT_EQ(retriesLeftText(-2147483647 - 1),
              "\n\n\x03 The pager now has -2147483648 retries left! ");
}

// The registry's boxes: a title line as the table's, the body the registry's own words.
TEST(MessageTableTest, TheRegistrysBoxesNameWhatTheRegistryAnswered) {
    // Has no full stop at the end; addressInUseText adds it before the next sentence.
    const std::string conflict = "Code A 001000007 is already in pager 4711000815, programmed "
                                 "2027-01-02 at station BENCH-2";
    const std::string title = "\x03 *** Address In Use *** \n\n\n\x03 ";
    // The second argument counts the further numbers in conflict, beyond the one described. Zero
    // leaves the middle sentence out, 1 needs "number is" and "another pager", and 2 needs
    // "numbers are" and "other pagers".
    EXPECT_EQ(addressInUseText(conflict, 0), title + conflict + ". Program anyway? ");
    EXPECT_EQ(addressInUseText(conflict, 1),
              title + conflict + ". 1 more number is held by another pager. Program anyway? ");
    EXPECT_EQ(addressInUseText(conflict, 2),
              title + conflict + ". 2 more numbers are held by other pagers. Program anyway? ");
    // This failure and the next share a title, so the body has to tell them apart: here the pager
    // has not been touched, while in the next the programming could not be recorded and its
    // numbers stay held. The registry's own words follow in a paragraph of their own.
    EXPECT_EQ(registryErrorText("/r.sqlite: the disk is full"),
              "\x03 *** Registry Error *** \n\n\n\x03 The registry could not be written!  The "
              "pager has not been touched. \n\n\n\x03 /r.sqlite: the disk is full ");
    EXPECT_EQ(recordNotWrittenText("/r.sqlite: the disk is full"),
              "\x03 *** Registry Error *** \n\n\n\x03 The record of the programming could not be "
              "written!  Its numbers stay held. \n\n\n\x03 /r.sqlite: the disk is full ");
    // rfind with position 0 can match at the very start and nowhere else, so this says that the
    // text begins with the ordinary success notice.
    EXPECT_EQ(programmedPassingOverText(1).rfind(programmedNotice, 0), 0u);
    // The blank before the digit keeps a longer number that ends in 1 from matching, and the
    // singular must not be "1 steps".
    EXPECT_NE(programmedPassingOverText(1).find(" 1 step of the sequence"), std::string::npos);
    EXPECT_NE(programmedPassingOverText(3).find(" 3 steps of the sequence"), std::string::npos);
}
