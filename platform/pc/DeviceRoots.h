#pragma once

#include <filesystem>

// Where the system keeps its device nodes (/dev) and its device model (sysfs, /sys). The
// serial port listing and the causes of a lost port look there. Tests point them at fake
// trees in a temporary folder with VORPAGER_DEV_ROOT and VORPAGER_SYSFS_ROOT, since no USB
// adapter can be plugged in where they run; the variables are for tests only. An empty
// variable counts as unset.
namespace pc::DeviceRoots {

std::filesystem::path dev();
std::filesystem::path sysfs();

} // namespace pc::DeviceRoots
