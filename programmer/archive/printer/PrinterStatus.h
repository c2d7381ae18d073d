#pragma once

#include <cstdint>

// The status codes of the printer port and of a data sheet's print (TPrinterPort,
// TLpJobStream, TSheetPrinter). A failure's message is printerErrorMessage (MessageNumbers.h,
// status + 28).
namespace printerStatus {

inline constexpr std::uint16_t ok = 0;
// No such port, no destination configured for it, no lp or no CUPS default destination, or
// a device or file that cannot be opened. The port's own "not available" (TransferStatus.h).
inline constexpr std::uint16_t notAvailable = 2;
// The device refused bytes or went away, or the job did not end well (lp, a CUPS server that
// did not answer in time).
inline constexpr std::uint16_t deviceError = 5;

} // namespace printerStatus
