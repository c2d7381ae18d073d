#include "tools/cpg/CpgCommands.h"

#include <clocale>
#include <csignal>

int main(int argc, char** argv) {
    // A file-size limit makes a save fail as a write error (the old archive stays) instead of
    // ending the program half-way through the temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader of standard output that goes away is an error of the write (CpgStreams.h), never
    // the end of a transfer or of a save half-way.
    std::signal(SIGPIPE, SIG_IGN);
    // Only to learn whether the terminal takes UTF-8 (the progress bar's blocks).
    std::setlocale(LC_CTYPE, "");
    return runCpg(argc, argv);
}
