/*
 * Keeps the program's notices in a constant table and finds them by number. messageText() and
 * messageKind() both go through find() and replace a missing entry by a neutral answer, so callers
 * need no check of their own. kindTitle() works from a kind instead of a number, and
 * retriesLeftText() builds its text at each call because it contains a count. The other texts are
 * literals, so the views returned here stay valid for the whole run.
 */
#include "programmer/shell/MessageTable.h"

#include <array>

namespace {

struct Message {
    // The key of the search, not a position: the numbers have gaps (13, 29, 31 and 32 have no
    // entry) and jump from 38 to 1044. By the rule for corrected option values, 1044 belongs to
    // field id 3044, since 3044 - 2000 = 1044.
    int number;
    // The \x03 mark centres one line only, up to the next \n, so BOX writes it again before the
    // body. It must stay a literal of its own or be followed by a blank: a hex escape takes in
    // every hex digit after it, so "\x03" "Drive" is the mark and a word, while "\x03Drive" would
    // start with the single escape \x03D.
    const char* text;
    int kind;
};

// Title, two empty lines, body; both centred.
#define BOX(title, body) "\x03" title "\n\n\n\x03" body

// Entries may stand in any order, but each number must be used once, because the search stops at
// the first match and a later duplicate would never be found.
constexpr Message messages[] = {
    {0,
     BOX(" *** Memory Allocation Error *** ",
         " This is a FATAL ERROR, immediately exit the programmer! "),
     mkError},
    {1,
     BOX(" *** Initialization Error *** ",
         " Memory Allocation failure on initialization, exiting programmer! "),
     mkError},
    {2, BOX(" *** Invalid Password *** ", " Attempt to execute programmer is denied! "), mkError},
    {3,
     BOX(" *** New Codeplug Disabled *** ",
         " User will not be able to create new codeplugs during programmer session! "),
     mkError},
    {4,
     BOX(" *** Help Disabled *** ",
         " Help file was not found!  Help will not be available during programmer session. "),
     mkError},
    {5, BOX(" *** File I/O Error *** ", " Invalid record type found! "), mkError},
    {6, BOX(" *** File I/O Error *** ", " Error checking on record failed! "), mkError},
    {7,
     BOX(" *** File I/O Error *** ",
         " Invalid record length, unexpected End-of-Line encountered! "),
     mkError},
    {8, BOX(" *** File I/O Error *** ", " Invalid header record in file! "), mkError},
    {9, BOX(" *** File I/O Error *** ", " File could not be opened! "), mkError},
    {10, BOX(" *** File I/O Error *** ", " No buffer for opened file! "), mkError},
    {11, BOX(" *** File I/O Error *** ", " Unexpected End-of-File encountered! "), mkError},
    {12,
     BOX(" *** File I/O Error *** ",
         " File is archived as read-only!  This file cannot be written to! "),
     mkError},
    {14,
     BOX(" *** Device I/O Error *** ",
         " Specified hard-contact port is not available on this machine! "),
     mkRetryWarning},
    {15,
     BOX(" *** Device I/O Error *** ",
         " The hard-contact interface is currently busy, retry later! "),
     mkRetryWarning},
    {16, BOX(" *** Device I/O Error *** ", " The hard-contact driver is not installed or opened! "),
     mkRetryWarning},
    {17, BOX(" *** RS232 I/O Error *** ", " There was no data available to read from the port! "),
     mkRetryWarning},
    {18,
     BOX(" *** Protocol Error *** ",
         " No acknowledgment received!  Check that the pager is secured in the programming "
         "nest. "),
     mkRetryWarning},
    {19,
     BOX(" *** Protocol Error *** ",
         " No line-echo detected!  Check hard-contact port is properly setup and connected. "),
     mkRetryWarning},
    {20,
     BOX(" *** Protocol Error *** ",
         " Invalid acknowledgment received!  Verify the pager is a VORELLA. "),
     mkRetryWarning},
    {21,
     BOX(" *** Protocol Error *** ",
         " The password sent is invalid!  The operation has been aborted. "),
     mkRetryWarning},
    {22,
     BOX(" *** Protocol Error *** ", " A timeout has occurred!  The codeplug was not received. "),
     mkRetryWarning},
    {23,
     BOX(" *** Protocol Error *** ", " A timeout has occurred!  The codeplug was not verified. "),
     mkRetryWarning},
    {24,
     BOX(" *** Protocol Error *** ",
         " No pager password was supplied!  The operation has been aborted. "),
     mkRetryWarning},
    {25,
     BOX(" *** Codeplug Unprogrammed *** ",
         " The pager codeplug is unprogrammed!  The operation has been aborted. "),
     mkRetryWarning},
    {26,
     BOX(" *** Programming Error *** ",
         " The download EXEC file is missing!  The operation has been aborted. "),
     mkRetryWarning},
    {27, BOX(" *** Programming Error *** ", " The codeplug was not programmed properly! "),
     mkRetryWarning},
    {28,
     BOX(" *** Programming Error *** ",
         " This version of the pager software does not support setting \"Out of Range "
         "Indicator\" Option"),
     mkError},
    {30,
     BOX(" *** Printer Error *** ", " Specified printer port is not available on this machine! "),
     mkError},
    {33,
     BOX(" *** Printer Error *** ",
         " An error has occurred at the printer!  Verify that the printer is connected, "
         "on-line and has paper. "),
     mkError},
    // The three questions have no title line.
    {34, "\n\n\x03 Are you sure you wish to Quit? ", mkQuery},
    {35, "\n\n\x03 Are you sure you wish to delete this file! ", mkWarning},
    {36,
     "\x03 Codeplug data on the desktop is not saved!  Do you wish to save and continue or "
     "cancel the operation? ",
     mkWarning},
    {37,
     BOX(" *** Drive Error *** ",
         " The drive selected is invalid or not ready, therefore resetting to previous drive "
         "and path. "),
     mkNone},
    {38,
     BOX(" *** Invalid Argument(s) *** ",
         " One or more of the arguments passed are invalid and therefore ignored. "),
     mkInformation},
    // A corrected option value: message number = field id - 2000.
    {1044,
     BOX(" *** Invalid Frequency *** ",
         " Frequency was out of range!  It will be reset to 000.00000. "),
     mkError},
    {1053,
     BOX(" *** Illegal Address 1 *** ",
         " Address 1 is an illegal ZYRA(tm) address!  The nearest default will be used, "
         "verify phase and frame. "),
     mkError},
    {1054,
     BOX(" *** Invalid Frame 1 *** ",
         " Frame for Address 1 is out of range!  The valid range is 0 to 127. "),
     mkError},
    {1057,
     BOX(" *** Invalid Battery Cycle 1 *** ",
         " Battery Cycle for Address 1 is out of range!  The valid range is 0 to 7. "),
     mkError},
    {1058,
     BOX(" *** Illegal Address 2 *** ",
         " Address 2 is an illegal ZYRA(tm) address!  The nearest default will be used, "
         "verify phase and frame. "),
     mkError},
    {1059,
     BOX(" *** Invalid Frame 2 *** ",
         " Frame for Address 2 is out of range!  The valid range is 0 to 127. "),
     mkError},
    {1062,
     BOX(" *** Invalid Battery Cycle 2 *** ",
         " Battery Cycle for Address 2 is out of range!  The valid range is 0 to 7. "),
     mkError},
    {1063,
     BOX(" *** Invalid Reacquistion Timeout *** ",
         " Timeout for Reacquistion is out of range!  Valid range is 6 to 60 minutes. "),
     mkError},
};

#undef BOX

// Indexed by the kind, so the order must follow the values of the mk constants, and a new kind
// needs its title at the matching place and a larger array size. Places 2 and 4 share the title
// "Warning". The empty title at place 0 makes showText() pass a null title to the box.
constexpr std::array<std::string_view, 6> titles = {"",      "Information", "Warning",
                                                    "Error", "Warning",     "Query"};

// The result points into the constant table, so nobody has to free it and it does not expire. A
// linear search is enough for a few dozen entries looked up when a message is due.
const Message* find(int number) {
    for (const Message& message : messages) {
        if (message.number == number) {
            return &message;
        }
    }
    // Null means that the number has no entry; both callers test for it before they read a member.
    return nullptr;
}

} // namespace

// For 9 the result is the centred title, two empty lines and the centred body; for 13, which has
// no entry, it is an empty view.
std::string_view messageText(int number) {
    const Message* message = find(number);
    return message != nullptr ? message->text : "";
}

// An unknown number gives mkNone, but so does entry 37, which is stored with that kind. The result
// therefore does not tell whether an entry exists.
int messageKind(int number) {
    const Message* message = find(number);
    return message != nullptr ? message->kind : mkNone;
}

std::string_view kindTitle(int kind) {
    // The size is cast to int to keep the comparison signed. Kinds 0 to 5 reach the array; -1 and
    // 6 give an empty title.
    return (kind >= 0 && kind < static_cast<int>(titles.size())) ? titles[kind] : "";
}

// Returns a string of its own rather than a view, since the text exists only after the count is
// put in: 3 gives two empty lines and a centred "The pager now has 3 retries left!". A view of the
// result must not outlive it.
std::string retriesLeftText(int retries) {
    return "\n\n\x03 The pager now has " + std::to_string(retries) + " retries left! ";
}
