#pragma once

#include <filesystem>

// The start directory is the one that holds the program's own file. The companion files
// Vorpager.ini and Vorpager.hlp are looked up there, and Vorpager.cfg is written there,
// after the entry routine has made it the current directory.
//
// The program file is found through the system (/proc/self/exe) rather than by cutting a
// file name out of the first command-line word: on Linux it has no fixed name.
std::filesystem::path startDirectory();

// Makes `directory` the current directory; false, and the current directory unchanged,
// when that cannot be done. The programmer then goes on where it was started.
bool enterStartDirectory(const std::filesystem::path& directory);
