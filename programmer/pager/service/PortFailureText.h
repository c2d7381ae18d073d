#pragma once

#include "platform/pc/TSerialDevice.h"

#include <string>

// Why a port would not open, in one line for a technician, to go below the message of status 2
// (" ... not available ... ") or 3 (busy), or why its line was lost while open (below the
// message of the transfer that failed on it):
//
//     "The device /dev/ttyS0 does not exist."
//     "/home/tech/notes is not a serial device."
//     "Permission denied on /dev/ttyS0: the user must be in group dialout."
//     "/dev/ttyUSB0 is held by ModemManager (pid 612)."
//     "The adapter of /dev/serial/by-id/usb-... was there and is gone: the link leads to
//      /dev/ttyUSB0, which no longer exists. brltty (pid 812) runs: ..."
//     "/dev/ttyUSB0 disappeared while it was open."
//
// A USB-serial device that is gone or missing also names what may have taken it: a plugged-in
// adapter held through usbfs, and the braille display daemon brltty when it runs.
//
// Printable ASCII only: a byte of the path outside it shows as '?', and a path longer than
// 60 characters keeps its end behind "...". Empty when the open did not fail.
std::string portFailureText(const pc::TSerialDevice::Failure& failure,
                            const pc::TSerialDevice::Holder& holder);
