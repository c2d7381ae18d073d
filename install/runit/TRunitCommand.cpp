/*
 * Turns the command line into a directory, a program file and an argument 0. The first check that
 * fails puts its reason in error and ends the parse; command may be partly filled by then, so it
 * counts only when the answer is true.
 */
#include "install/runit/TRunitCommand.h"

#include "platform/dos/DosFiles.h"
#include "platform/dos/TDriveTable.h"

#include <string_view>

namespace fs = std::filesystem;

namespace {

// A separator or a dot name could lead out of the chosen directory; 255 bytes is the longest file
// name Linux allows.
bool bareName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

bool driveLetter(std::string_view text) {
    return text.size() == 1 &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

} // namespace

bool TRunitCommand::parse(int argc, const char* const argv[], const dos::TDriveTable& drives,
                          TRunitCommand& command, std::string& error) {
    // argc counts RUNIT.EXE itself, so 4 means three arguments.
    if (argc != 4 || argv[1] == nullptr || argv[2] == nullptr || argv[3] == nullptr) {
        error = "usage: RUNIT.EXE PROGRAM DRIVE PATH (as in RUNIT.EXE VORPAGER.EXE C \\VORPAGER)";
        return false;
    }
    const std::string_view program = argv[1];
    if (!bareName(program)) {
        error = "the program must be a file name alone: " + std::string(program);
        return false;
    }
    if (!driveLetter(argv[2])) {
        error = "the drive must be one letter: " + std::string(argv[2]);
        return false;
    }
    const std::string dosPath = std::string(argv[2]) + ":" + argv[3];
    switch (drives.resolve(dosPath, command.directory)) {
    case dos::TDriveTable::invalidDrive:
        error = "drive " + std::string(argv[2]) + ": is not mapped (see VORPAGER_DRIVES)";
        return false;
    case dos::TDriveTable::invalidPath:
        error = "the path may not name a parent directory: " + std::string(argv[3]);
        return false;
    case dos::TDriveTable::resolved:
        break;
    }
    command.program = dos::findCaseInsensitive(command.directory, program);
    std::error_code status;
    // The lookup answers a path even when nothing matched, so this test decides whether the
    // program is there.
    if (!fs::is_regular_file(command.program, status)) {
        error = "no " + std::string(program) + " in " + command.directory.string();
        return false;
    }
    // Argument 0 keeps the spelling of the command line, while command.program has the directory's
    // own.
    command.name = program;
    return true;
}
