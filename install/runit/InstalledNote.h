#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What the installer and RUNIT.EXE print once the screen is given back, since no program can
// change the directory of the shell that started it: where the programmer is and the
// command that starts it there, the directory quoted for the shell.
//
//     VORPAGER is installed in /home/ann/VORPAGER.
//     To start it: cd /home/ann/VORPAGER && ./VORPAGER.EXE
std::string installedNote(const std::filesystem::path& directory, std::string_view program);
