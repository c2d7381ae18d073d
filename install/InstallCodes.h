#pragma once

// The installer's message numbers. Numbers 1 to 11 double as the result codes of the checks
// and of the copy, and so do 12 and 13, which refuse a destination path the installer
// cannot take, and 14, a destination directory it may not write.
enum InstallCode : int {
    icSuccess = 0, // also the empty message
    icMemory = 1,
    icInvalidDestination = 2,
    icInvalidOrigin = 3,
    icCreateDirectory = 4,
    icDirectoryNotFound = 5,
    icInstalled = 6,
    icInvalidFile = 7,
    icDirectoryExists = 8,
    icCancelled = 9,
    icNoDiskSpace = 10,
    icCannotRun = 11,
    icPathTooLong = 12, // no room for the leading backslash in the 80-character path
    icInvalidPath = 13, // a ".." part, which would leave the destination drive
    icNotWritable = 14, // the destination directory is there, but this user may not write it
};

// The installer's help contexts: its dialog's buttons and fields, and the buttons of its
// message boxes (the same buttons as the programmer's, with numbers of their own).
inline constexpr unsigned short hcInstallOk = 1005;
inline constexpr unsigned short hcInstallCancel = 1006;
inline constexpr unsigned short hcInstallMessageOk = 1008;
inline constexpr unsigned short hcInstallProceed = 1009; // Continue and Retry
inline constexpr unsigned short hcInstallAbort = 1010;
inline constexpr unsigned short hcInstallYes = 1011;
inline constexpr unsigned short hcInstallNo = 1012;
inline constexpr unsigned short hcOriginDrive = 2011;
inline constexpr unsigned short hcDestinationDrive = 2012;
inline constexpr unsigned short hcDestinationPath = 2013;
