#pragma once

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
