#include "tools/cpg/CpgErrors.h"

#include "programmer/shell/data/MessageNumbers.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgText.h"

#include <iostream>

int usage(std::string_view why) {
    std::cerr << cpgProgram << ": " << why << "\n"
              << "Try 'vorpager-cpg --help'.\n";
    return exUsage;
}

std::string archiveText(uint16_t status, const std::string& cause) {
    return plainMessage(archiveErrorMessage(status)) + (cause.empty() ? "" : " (" + cause + ")");
}

int fileError(const std::string& path, uint16_t status, const std::string& cause) {
    std::cerr << cpgProgram << ": " << path << ": " << archiveText(status, cause) << "\n";
    return exFile;
}

void complain(std::string_view text) {
    std::cerr << cpgProgram << ": " << text << "\n";
}
