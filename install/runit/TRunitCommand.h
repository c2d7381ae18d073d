#pragma once

#include <filesystem>
#include <string>

namespace dos {
class TDriveTable;
}

// What RUNIT.EXE is asked to do. The installer starts it in its own place with
//
//     RUNIT.EXE VORPAGER.EXE C \VORPAGER
//
// (the program's name, the destination drive letter and the destination path): RUNIT changes
// to that directory and starts the program there in its own place, so that the programmer
// finds its companion files and keeps its configuration and backups beside itself.
//
// The arguments come from the command line, so they are checked: the program must be a bare
// file name found in that directory (whatever its case), the drive one mapped letter, the path
// one that stays on the drive.
struct TRunitCommand {
    std::filesystem::path directory; // where the program is started
    std::filesystem::path program;   // its file there
    std::string name;                // its argument 0

    // False, with the reason in `error`, for anything RUNIT cannot do.
    static bool parse(int argc, const char* const argv[], const dos::TDriveTable& drives,
                      TRunitCommand& command, std::string& error);
};
