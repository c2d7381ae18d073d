#pragma once

#include <filesystem>
#include <string_view>

// The programmer takes one switch, '/F' or '-F' in either case; characters after the letter
// are not looked at, so '/Fxyz' is accepted too. Accepting it changes nothing else.
bool argumentAccepted(std::string_view argument);

// True when every argument after the program name is accepted (also when there is none).
// Every argument is tested, also after one that was not accepted.
bool argumentsValid(int argc, const char* const argv[]);

// "vorpager --version" (that one word alone) prints the version and ends before anything
// starts: no terminal, no Vorpager.cfg. With other words it is an argument like any other,
// not accepted, so the /F rule above is unchanged.
bool versionAsked(int argc, const char* const argv[]);

// The check the entry routine makes once the configuration and the pager service exist:
// first it makes the start directory current, then it tests the arguments.
bool checkArguments(int argc, const char* const argv[]);
// The same with the start directory given (tests run the programmer in a directory of
// their own). When it cannot be entered the programmer goes on where it was started.
bool checkArguments(int argc, const char* const argv[], const std::filesystem::path& directory);
