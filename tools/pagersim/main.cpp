// pagersim: a VORELLA pager in a hard-contact nest, on a pseudo-terminal. See README.md.
#include "tools/pagersim/TPagerSimulator.h"
#include "tools/pagersim/TSimOptions.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv) {
    TSimOptions options;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        if (options.help) {
            std::fputs(TSimOptions::usage(), stdout);
            return 0;
        }
        if (options.version) {
            std::printf("vorpager-pagersim %s\n", VORPAGER_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        std::fprintf(stderr, "pagersim: %s\n%s", error.c_str(), TSimOptions::usage());
        return 2;
    }
    // Stop signals are blocked and let through only while the loop waits.
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&blocked, signal);
    }
    std::signal(SIGPIPE, SIG_IGN);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);

    TPagerSimulator simulator(options, stdout);
    return simulator.run(stopRequested);
}
