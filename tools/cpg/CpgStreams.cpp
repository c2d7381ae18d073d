/*
 * Reads standard input whole and writes listings to standard output, sorting a refused write into
 * two cases. printOut hands a failure to outputFailed, which asks standardOutputClosed and either
 * ends the process or reports and returns a status.
 */
#include "tools/cpg/CpgStreams.h"

#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <poll.h>
#include <system_error>
#include <unistd.h>

bool readStandardInput(std::string& bytes, std::string& cause) {
    constexpr std::size_t most = 1 << 20;
    bytes.clear();
    char block[4096];
    // The limit is tested before a read, so the last block can carry the size past it by up to
    // 4095 bytes; what follows stays unread and the result is still true.
    while (bytes.size() < most) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            cause = std::generic_category().message(errno);
            return false;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return true;
}

int printOut(std::string_view text) {
    // The flush makes a refused write show in the stream's state here, not at exit.
    std::cout << text << std::flush;
    return std::cout ? exOk : outputFailed();
}

int outputFailed() {
    if (standardOutputClosed()) {
        endByClosedPipe();
    }
    complain("standard output could not be written");
    return exPrinter;
}

bool standardOutputClosed() {
    // The write end of a pipe without a reader polls as an error (a socket's as hung up);
    // a full disk or /dev/full polls writable.
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
}

void endByClosedPipe() {
    // The default action must be back and the signal unblocked before the raise: an ignored signal
    // would be dropped, a blocked one left pending.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
    std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE); // not reached
}
