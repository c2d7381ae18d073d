#include "programmer/shell/data/StartDirectory.h"

#include "platform/dos/DosFiles.h"

std::filesystem::path startDirectory() {
    return dos::programDirectory();
}

bool enterStartDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::current_path(directory, error);
    return !error;
}
