#pragma once

#include <cstdint>

// The status codes of a hard-contact transfer: one numbering from the byte port up through
// the serial line and the protocol to the pager service, so that a number means the same
// whichever of them answers it. 0 is success. A failure's message is pagerErrorMessage
// (MessageNumbers.h, status + 12), its meaning in a few words transferStatusText. The
// printer port has codes of its own (PrinterStatus.h), the archive file too
// (TArchiveFile::Status).
namespace transferStatus {

// Every port (TPort, TFilePort, TSerialPort).
inline constexpr std::uint16_t success = 0;
inline constexpr std::uint16_t badOperation = 1;
inline constexpr std::uint16_t notAvailable = 2;
inline constexpr std::uint16_t busy = 3;
inline constexpr std::uint16_t notInstalled = 4;
inline constexpr std::uint16_t noData = 5;

// The hard-contact protocol (THardContact). 1 is its "no memory", the port's bad operation.
inline constexpr std::uint16_t noMemory = 1;
inline constexpr std::uint16_t noAcknowledge = 6;
inline constexpr std::uint16_t noEcho = 7;
inline constexpr std::uint16_t invalidAcknowledge = 8;
inline constexpr std::uint16_t passwordRefused = 9;
inline constexpr std::uint16_t codeplugTimeout = 10;
inline constexpr std::uint16_t confirmTimeout = 11;
inline constexpr std::uint16_t noPassword = 12;
inline constexpr std::uint16_t unprogrammed = 13;

// The pager service (TPagerService, TMaskTable) and the pager window's programming.
inline constexpr std::uint16_t noExecFile = 14;
// The pager's codeplug disagrees with the desktop codeplug under the mask.
inline constexpr std::uint16_t notProgrammed = 15;
// The pager's codeplug could not be backed up, so nothing was written.
inline constexpr std::uint16_t noBackup = 16;
// The codeplug read back after a programming differs from the one sent.
inline constexpr std::uint16_t notStored = 17;
// The registry of programmed pagers: another pager holds the numbers and the user chose not
// to program them again, or the registry could not be opened or written. Nothing was written.
inline constexpr std::uint16_t addressInUse = 18;
inline constexpr std::uint16_t noRegistry = 19;
// The program was asked to end (SIGINT, SIGTERM, SIGHUP) and stopped the transfer where it
// may: before the codeplug went out. After a write that ran to its end, it is the status of
// the read-back that was not done. Shown in no box: the program ends.
inline constexpr std::uint16_t interrupted = 20;
// The pager's software cannot take the Out of Range Indicator; nothing was written.
inline constexpr std::uint16_t outOfRange = 28;

} // namespace transferStatus
