#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Runs pagersim as a child process for tests and benchmarks: starts it, waits (with a
// deadline, never a sleep) until it has printed its device, reads the lines it prints
// after that, and stops it.
//
//     TSimulatorProcess sim;
//     if (sim.start(PAGERSIM_PATH, {"--fast", "--link", link, "--store", store}, 10s)) {
//         setenv("VORPAGER_COM1", link.c_str(), 1);   // or sim.devicePath()
//         ...
//     }
class TSimulatorProcess {
public:
    TSimulatorProcess() = default;
    ~TSimulatorProcess();
    TSimulatorProcess(const TSimulatorProcess&) = delete;
    TSimulatorProcess& operator=(const TSimulatorProcess&) = delete;

    // False when it could not be started or did not print its device in time; `error()`
    // then tells why.
    bool start(const std::string& program, const std::vector<std::string>& args,
               std::chrono::milliseconds readyTimeout);
    // Ends it with SIGTERM and collects it; its exit status, or -1.
    int stop();

    // The slave device of the line it printed last.
    const std::string& devicePath() const { return device_; }
    const std::string& error() const { return error_; }
    pid_t pid() const { return pid_; }

    // Waits for a printed line that contains `text` and has not been waited for yet;
    // the whole line, or empty when none came in time. A "device" line seen on the way
    // updates `devicePath()`.
    std::string waitForLine(std::string_view text, std::chrono::milliseconds timeout);
    // Every line printed so far.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    // Reads what has been printed, waiting up to `timeout` for something; false at the
    // end of the output.
    bool readMore(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int output_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
    std::size_t consumed_ = 0; // lines already matched by waitForLine
    std::string device_;
    std::string error_;
};
