#pragma once

#include "programmer/shell/data/MessageNumbers.h"

#include <cstddef>
#include <string>
#include <string_view>

// The texts of the programmer's message boxes, as byte strings in the box's code page:
// byte 3 at the start of a line centres it, byte 10 ends a line. Most are a title line, two
// empty lines and a body line. Every view returned here points into a zero-terminated
// literal, so data() can go to the views as it is.

// Message kinds: the frame title and the buttons of the box.
inline constexpr int mkNone = 0;         // no title, no buttons
inline constexpr int mkInformation = 1;  // Ok
inline constexpr int mkWarning = 2;      // Continue, Abort
inline constexpr int mkError = 3;        // Ok
inline constexpr int mkRetryWarning = 4; // Retry, Abort
inline constexpr int mkQuery = 5;        // Yes, No

// Numbers 0 to 39 and 1000 to 1064; the empty text for an empty entry or any other number.
std::string_view messageText(Msg number);
// The kind the message is shown with; mkNone for an empty or unknown number, and for 37,
// which nothing shows.
int messageKind(Msg number);
// "Information", "Warning", "Error", "Warning", "Query"; empty for mkNone and unknown kinds.
std::string_view kindTitle(int kind);

// Notices outside the table, all shown as kind Information.
inline constexpr std::string_view printedNotice = "\n\x03 Codeplug has been sent to the Printer! ";
inline constexpr std::string_view readNotice = "\n\x03 Codeplug has been Read! ";
inline constexpr std::string_view programmedNotice = "\n\x03 Codeplug Programmed Successfully! ";

// The pager's refusal of a download password, with the number of retries it reports.
std::string retriesLeftText(int retries);

// The boxes of the registry of programmed pagers, outside the table since they name what the
// registry answered. A conflict is a sentence without its full stop: "Code A 001000007 is
// already in pager 4711000815, programmed 2027-01-02 at station BENCH-2".
//
// The question before a pager gets numbers another pager holds (kind Query, No the default):
// the first conflict, how many more numbers are held, and "Program anyway?".
std::string addressInUseText(std::string_view conflict, std::size_t more);
// A number of the desktop is in another station's lease (kind Error): never reused, since that
// station may give it to its own pager without the server.
std::string addressLeasedText(std::string_view conflict);
// The registry could not be opened or written before the pager was touched (kind Error).
std::string registryErrorText(std::string_view cause);
// A sequential run that cannot go on: the registry server cannot be reached and the station's
// lease has no slot left, or there is none (kind Error). `message` is the registry's own
// sentence (TRegistry::leaseSpentMessage), byte for byte.
std::string leaseSpentText(std::string_view message);
// The programming has ended but its record could not be written (kind Error): the numbers stay
// held for the pager as claimed.
std::string recordNotWrittenText(std::string_view cause);
// The success notice of a sequential programming that passed over numbers other pagers hold:
// the numbers this pager got are on the desktop until the count goes on.
std::string programmedPassingOverText(int steps);
