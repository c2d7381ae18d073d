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

int fileError(const std::string& path, uint16_t status) {
    std::cerr << cpgProgram << ": " << path << ": " << plainMessage(archiveErrorMessage(status))
              << "\n";
    return exFile;
}

void complain(std::string_view text) {
    std::cerr << cpgProgram << ": " << text << "\n";
}

int outputFailed() {
    complain("standard output could not be written");
    return exPrinter;
}
