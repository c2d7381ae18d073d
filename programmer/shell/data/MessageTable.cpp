#include "programmer/shell/data/MessageTable.h"

#include <array>

namespace {

struct Message {
    Msg number;
    const char* text;
    int kind;
};

// Title, two empty lines, body; both centred.
#define BOX(title, body) "\x03" title "\n\n\n\x03" body

constexpr Message messages[] = {
    {Msg::memoryAllocationError,
     BOX(" *** Memory Allocation Error *** ",
         " This is a FATAL ERROR, immediately exit the programmer! "),
     mkError},
    {Msg::initializationError,
     BOX(" *** Initialization Error *** ",
         " Memory Allocation failure on initialization, exiting programmer! "),
     mkError},
    {Msg::invalidPassword,
     BOX(" *** Invalid Password *** ", " Attempt to execute programmer is denied! "), mkError},
    {Msg::newCodeplugDisabled,
     BOX(" *** New Codeplug Disabled *** ",
         " User will not be able to create new codeplugs during programmer session! "),
     mkError},
    {Msg::helpDisabled,
     BOX(" *** Help Disabled *** ",
         " Help file was not found!  Help will not be available during programmer session. "),
     mkError},
    {Msg::invalidRecordType, BOX(" *** File I/O Error *** ", " Invalid record type found! "),
     mkError},
    {Msg::recordCheckFailed, BOX(" *** File I/O Error *** ", " Error checking on record failed! "),
     mkError},
    {Msg::invalidRecordLength,
     BOX(" *** File I/O Error *** ",
         " Invalid record length, unexpected End-of-Line encountered! "),
     mkError},
    {Msg::invalidHeaderRecord, BOX(" *** File I/O Error *** ", " Invalid header record in file! "),
     mkError},
    {Msg::fileNotOpened, BOX(" *** File I/O Error *** ", " File could not be opened! "), mkError},
    {Msg::noFileBuffer, BOX(" *** File I/O Error *** ", " No buffer for opened file! "), mkError},
    {Msg::unexpectedEndOfFile,
     BOX(" *** File I/O Error *** ", " Unexpected End-of-File encountered! "), mkError},
    {Msg::fileReadOnly,
     BOX(" *** File I/O Error *** ",
         " File is archived as read-only!  This file cannot be written to! "),
     mkError},
    // Status 1 means two things, the protocol's "no memory for the transfer" and the port's
    // "bad operation"; both stop the transfer before a byte is sent, and a retry after
    // freeing memory is what helps.
    {Msg::transferNotStarted,
     BOX(" *** Device I/O Error *** ",
         " The transfer could not be started!  Free some memory (close other programs) and "
         "retry. "),
     mkRetryWarning},
    {Msg::portNotAvailable,
     BOX(" *** Device I/O Error *** ",
         " Specified hard-contact port is not available on this machine! "),
     mkRetryWarning},
    {Msg::interfaceBusy,
     BOX(" *** Device I/O Error *** ",
         " The hard-contact interface is currently busy, retry later! "),
     mkRetryWarning},
    {Msg::driverNotInstalled,
     BOX(" *** Device I/O Error *** ", " The hard-contact driver is not installed or opened! "),
     mkRetryWarning},
    {Msg::noDataAvailable,
     BOX(" *** RS232 I/O Error *** ", " There was no data available to read from the port! "),
     mkRetryWarning},
    {Msg::noAcknowledgment,
     BOX(" *** Protocol Error *** ",
         " No acknowledgment received!  Check that the pager is secured in the programming "
         "nest. "),
     mkRetryWarning},
    {Msg::noLineEcho,
     BOX(" *** Protocol Error *** ",
         " No line-echo detected!  Check hard-contact port is properly setup and connected. "),
     mkRetryWarning},
    {Msg::invalidAcknowledgment,
     BOX(" *** Protocol Error *** ",
         " Invalid acknowledgment received!  Verify the pager is a VORELLA. "),
     mkRetryWarning},
    {Msg::passwordInvalid,
     BOX(" *** Protocol Error *** ",
         " The password sent is invalid!  The operation has been aborted. "),
     mkRetryWarning},
    {Msg::codeplugNotReceived,
     BOX(" *** Protocol Error *** ", " A timeout has occurred!  The codeplug was not received. "),
     mkRetryWarning},
    {Msg::codeplugNotVerified,
     BOX(" *** Protocol Error *** ", " A timeout has occurred!  The codeplug was not verified. "),
     mkRetryWarning},
    {Msg::noPagerPassword,
     BOX(" *** Protocol Error *** ",
         " No pager password was supplied!  The operation has been aborted. "),
     mkRetryWarning},
    {Msg::codeplugUnprogrammed,
     BOX(" *** Codeplug Unprogrammed *** ",
         " The pager codeplug is unprogrammed!  The operation has been aborted. "),
     mkRetryWarning},
    {Msg::execFileMissing,
     BOX(" *** Programming Error *** ",
         " The download EXEC file is missing!  The operation has been aborted. "),
     mkRetryWarning},
    {Msg::codeplugNotProgrammed,
     BOX(" *** Programming Error *** ", " The codeplug was not programmed properly! "),
     mkRetryWarning},
    {Msg::outOfRangeNotSupported,
     BOX(" *** Programming Error *** ",
         " This version of the pager software does not support setting \"Out of Range "
         "Indicator\" Option"),
     mkError},
    {Msg::printerNotAvailable,
     BOX(" *** Printer Error *** ", " Specified printer port is not available on this machine! "),
     mkError},
    {Msg::printerError,
     BOX(" *** Printer Error *** ",
         " An error has occurred at the printer!  Verify that the printer is connected, "
         "on-line and has paper. "),
     mkError},
    // The three questions have no title line.
    {Msg::quit, "\n\n\x03 Are you sure you wish to Quit? ", mkQuery},
    {Msg::deleteFile, "\n\n\x03 Are you sure you wish to delete this file! ", mkWarning},
    {Msg::desktopNotSaved,
     "\x03 Codeplug data on the desktop is not saved!  Do you wish to save and continue or "
     "cancel the operation? ",
     mkWarning},
    {Msg::driveError,
     BOX(" *** Drive Error *** ",
         " The drive selected is invalid or not ready, therefore resetting to previous drive "
         "and path. "),
     mkNone},
    {Msg::invalidArguments,
     BOX(" *** Invalid Argument(s) *** ",
         " One or more of the arguments passed are invalid and therefore ignored. "),
     mkInformation},
    {Msg::codeplugNotStored,
     BOX(" *** Protocol Error *** ",
         " The pager did not store the codeplug that was sent!  Check the nest contacts and "
         "program it again. "),
     mkRetryWarning},
    // A corrected option value: message number = field id - 2000.
    {Msg::invalidFrequency,
     BOX(" *** Invalid Frequency *** ",
         " Frequency was out of range!  It will be reset to 000.00000. "),
     mkError},
    {Msg::illegalAddress1,
     BOX(" *** Illegal Address 1 *** ",
         " Address 1 is an illegal ZYRA(tm) address!  The nearest default will be used, "
         "verify phase and frame. "),
     mkError},
    {Msg::invalidFrame1,
     BOX(" *** Invalid Frame 1 *** ",
         " Frame for Address 1 is out of range!  The valid range is 0 to 127. "),
     mkError},
    {Msg::invalidBatteryCycle1,
     BOX(" *** Invalid Battery Cycle 1 *** ",
         " Battery Cycle for Address 1 is out of range!  The valid range is 0 to 7. "),
     mkError},
    {Msg::illegalAddress2,
     BOX(" *** Illegal Address 2 *** ",
         " Address 2 is an illegal ZYRA(tm) address!  The nearest default will be used, "
         "verify phase and frame. "),
     mkError},
    {Msg::invalidFrame2,
     BOX(" *** Invalid Frame 2 *** ",
         " Frame for Address 2 is out of range!  The valid range is 0 to 127. "),
     mkError},
    {Msg::invalidBatteryCycle2,
     BOX(" *** Invalid Battery Cycle 2 *** ",
         " Battery Cycle for Address 2 is out of range!  The valid range is 0 to 7. "),
     mkError},
    {Msg::invalidReacquisitionTimeout,
     BOX(" *** Invalid Reacquistion Timeout *** ",
         " Timeout for Reacquistion is out of range!  Valid range is 6 to 60 minutes. "),
     mkError},
};

#undef BOX

constexpr std::array<std::string_view, 6> titles = {"",      "Information", "Warning",
                                                    "Error", "Warning",     "Query"};

const Message* find(Msg number) {
    for (const Message& message : messages) {
        if (message.number == number) {
            return &message;
        }
    }
    return nullptr;
}

} // namespace

std::string_view messageText(Msg number) {
    const Message* message = find(number);
    return message != nullptr ? message->text : "";
}

int messageKind(Msg number) {
    const Message* message = find(number);
    return message != nullptr ? message->kind : mkNone;
}

std::string_view kindTitle(int kind) {
    return (kind >= 0 && kind < static_cast<int>(titles.size())) ? titles[kind] : "";
}

std::string retriesLeftText(int retries) {
    return "\n\n\x03 The pager now has " + std::to_string(retries) + " retries left! ";
}

std::string addressInUseText(std::string_view conflict, std::size_t more) {
    std::string text = "\x03 *** Address In Use *** \n\n\n\x03 " + std::string(conflict) + ".";
    if (more == 1) {
        text += " 1 more number is held by another pager.";
    } else if (more > 1) {
        text += " " + std::to_string(more) + " more numbers are held by other pagers.";
    }
    return text + " Program anyway? ";
}

std::string addressLeasedText(std::string_view conflict) {
    return "\x03 *** Address In Use *** \n\n\n\x03 " + std::string(conflict) +
           ". A number leased to a station is not given to another pager. ";
}

std::string leaseSpentText(std::string_view message) {
    return "\x03 *** Registry Error *** \n\n\n\x03" + std::string(message);
}

// A box's text is cut after 255 bytes (the static text's limit): the bodies are short, so
// that a cause with a long path still fits.
std::string registryErrorText(std::string_view cause) {
    return "\x03 *** Registry Error *** \n\n\n\x03 The registry could not be written!  The pager "
           "has not been touched. \n\n\n\x03 " +
           std::string(cause) + " ";
}

std::string recordNotWrittenText(std::string_view cause) {
    return "\x03 *** Registry Error *** \n\n\n\x03 The record of the programming could not be "
           "written!  Its numbers stay held. \n\n\n\x03 " +
           std::string(cause) + " ";
}

std::string programmedPassingOverText(int steps) {
    return std::string(programmedNotice) + "\n\n\n\x03 " + std::to_string(steps) +
           (steps == 1 ? " step" : " steps") +
           " of the sequence held by other pagers passed over: the Address window shows "
           "this pager's numbers. ";
}
