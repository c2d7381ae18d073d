#pragma once

#include <string>

struct TInstallParameters;
namespace dos {
class TDriveTable;
}

// The checks of the Install Parameters, in order, each with its result code (InstallCodes.h):
//
// 1. A destination path without a leading backslash gets one (icPathTooLong when the 80
//    characters of the field leave no room for it); one trailing backslash is removed, so
//    "\" alone is the drive's root.
// 2. The origin drive's root must exist (icInvalidOrigin), then the destination drive's
//    (icInvalidDestination). An unmapped letter is an invalid drive.
// 3. A path with a ".." part is refused (icInvalidPath): it would leave the drive.
// 4. An existing destination directory answers icDirectoryExists; a missing one is created
//    (createDestinationDirectory).
//
// The parameters keep the corrected path, so the dialog shows it when the user goes back.
int checkParameters(TInstallParameters& parameters, const dos::TDriveTable& drives);

// Says so (message 5, which the user can only acknowledge), then makes each missing folder
// of the destination path in turn from the drive's root. icSuccess, or icCreateDirectory at
// the first folder that cannot be made (the ones made before it stay).
int createDestinationDirectory(const TInstallParameters& parameters,
                               const dos::TDriveTable& drives);

// Whether this user may make and replace files in the destination directory, asked once it is
// there (made, or taken after "DIRECTORY EXISTS"), before anything is copied: icSuccess, or
// icNotWritable with why in `cause` ("Permission denied (owner root, mode 0755)", "Read-only
// file system"), which a user meets as the directory problem it is rather than as a file
// missing from the diskette.
int checkDestinationWritable(const TInstallParameters& parameters, const dos::TDriveTable& drives,
                             std::string& cause);
