#pragma once

// The numbers of the message table (MessageTable.cpp), by what each message says. A caller
// shows one by name:
//
//     if (showQuery(Msg::quit) == cmOK) { ... }
//
// A status code becomes its message only through the functions below, one per kind of
// status, so that the offsets live here alone.
enum class Msg : int {
    memoryAllocationError = 0,
    initializationError = 1,
    invalidPassword = 2,
    newCodeplugDisabled = 3,
    helpDisabled = 4,
    // Archive errors 1 to 8 (TArchiveFile::Status).
    invalidRecordType = 5,
    recordCheckFailed = 6,
    invalidRecordLength = 7,
    invalidHeaderRecord = 8,
    fileNotOpened = 9,
    noFileBuffer = 10,
    unexpectedEndOfFile = 11,
    fileReadOnly = 12,
    // Port, protocol and pager service errors 1 to 15 (TPort, THardContact, TPagerService,
    // TMaskTable). Status 1 is the protocol's "no memory" and the port's "bad operation".
    transferNotStarted = 13,
    portNotAvailable = 14,
    interfaceBusy = 15,
    driverNotInstalled = 16,
    noDataAvailable = 17,
    noAcknowledgment = 18,
    noLineEcho = 19,
    invalidAcknowledgment = 20,
    passwordInvalid = 21,
    codeplugNotReceived = 22,
    codeplugNotVerified = 23,
    noPagerPassword = 24,
    codeplugUnprogrammed = 25,
    execFileMissing = 26,
    codeplugNotProgrammed = 27,
    outOfRangeNotSupported = 28,
    // Printer errors (+ 28); 29, 31 and 32 are empty.
    printerNotAvailable = 30,
    printerError = 33,
    quit = 34,
    deleteFile = 35,
    desktopNotSaved = 36,
    driveError = 37, // nothing shows it
    invalidArguments = 38,
    // Status 17: the codeplug read back after a programming differs from the one sent.
    codeplugNotStored = 39,
    // A corrected option value: field id - 2000.
    invalidFrequency = 1044,
    illegalAddress1 = 1053,
    invalidFrame1 = 1054,
    invalidBatteryCycle1 = 1057,
    illegalAddress2 = 1058,
    invalidFrame2 = 1059,
    invalidBatteryCycle2 = 1062,
    invalidReacquisitionTimeout = 1063,
};

// The message of an archive status (TArchiveFile::Status 1 to 8).
constexpr Msg archiveErrorMessage(int status) {
    return static_cast<Msg>(status + 4);
}
// The message of a port, protocol or pager service status (1 to 15, and 17 of the read-back
// verification, whose message comes after the table's first 39).
constexpr Msg pagerErrorMessage(int status) {
    return status == 17 ? Msg::codeplugNotStored : static_cast<Msg>(status + 12);
}
// The message of a printer status.
constexpr Msg printerErrorMessage(int status) {
    return static_cast<Msg>(status + 28);
}
// The message that reports a corrected value of option field `fieldId`.
constexpr Msg correctedFieldMessage(int fieldId) {
    return static_cast<Msg>(fieldId - 2000);
}
