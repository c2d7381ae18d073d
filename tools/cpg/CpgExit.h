#pragma once

#include <cstdint>

// The exit status of vorpager-cpg, one per class of failure, so that a script can tell them
// apart. A failed transfer carries its status code: exit status 20 + the code.
enum CpgExit : int {
    exOk = 0,
    exUsage = 1,
    exDiffer = 1,    // diff --exit-code: the archives differ, as diff(1) says it
    exFile = 2,      // an archive, the password file, the log or the trace file
    exCorrected = 3, // set: a value was corrected, nothing saved
    exPrinter = 4,
    exPort = 5,        // the port would not open (status 2 or 3; the cause on standard error)
    exVerify = 6,      // the pager did not keep what was sent (status 15 or 17)
    exBackup = 7,      // the pager's codeplug could not be backed up: nothing was written
    exOutOfRange = 8,  // the pager's software cannot take the Out of Range Indicator
    exInUse = 9,       // a number would be in two pagers: another pager holds it (status 18),
                       // or a roster gives it twice; nothing was written
    exRegistry = 10,   // the registry cannot be opened or written (status 19; the cause on
                       // standard error)
    exUnrecorded = 12, // programmed, but the log or record could not be written
    exTransfer = 20,   // + the status of a failed transfer (1, 4 to 14)
    exSignal = 128,    // + the signal that stopped the program (SIGINT, SIGTERM, SIGHUP): the
                       // program ends by that signal, which a shell reports so
};

// The exit status of a pager status (TPort, THardContact, TPagerService).
int exitForPagerStatus(uint16_t status);
