#pragma once

#include <string>

namespace pc {

// The Linux device that stands for COM1..COM4 (index 0 to 3): /dev/ttyS0 to /dev/ttyS3, or
// what the environment variable VORPAGER_COM1..VORPAGER_COM4 names (a USB adapter, a
// pseudo-terminal). An empty variable counts as unset. Empty for an index above 3. (The
// standard ports lie in DeviceRoots::dev(), which only tests move.)
std::string comDevicePath(unsigned index);

} // namespace pc
