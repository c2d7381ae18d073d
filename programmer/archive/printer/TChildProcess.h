#pragma once

#include "platform/clock/TClock.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// A helper program started with an argument vector (never through a shell), with pipes on
// its standard input (optional) and standard output and error (kept, up to a bound), and a
// bounded wait for its end. It runs in a process group of its own; one that outlives its
// deadline is ended with that group: SIGTERM, and SIGKILL half a second later.
//
//     TChildProcess lpstat;
//     if (lpstat.start(path, {"lpstat", "-d"}, false, {"LC_ALL=C"}) &&
//         lpstat.finish(deadline) && lpstat.exitCode() == 0) { ... lpstat.output() ... }
class TChildProcess {
public:
    // Characters of standard output and of standard error that are kept; the rest is read
    // and dropped, so the program never blocks on a full pipe.
    static constexpr std::size_t keptOutput = 65536;

    TChildProcess() = default;
    ~TChildProcess(); // ends (kill) and reaps a program still running
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // The first executable regular file of that name in the directories of PATH (or in
    // /usr/bin and /bin when PATH is unset); empty when there is none.
    static std::string findProgram(std::string_view name);

    // Starts the program at path with argv (argv[0] first). With withInput a pipe feeds its
    // standard input, otherwise it reads /dev/null. extraEnvironment ("NAME=value") is put
    // before the inherited environment. SIGPIPE and the signal mask are reset for it.
    bool start(const std::string& path, const std::vector<std::string>& argv, bool withInput,
               const std::vector<std::string>& extraEnvironment = {});
    // Writes to its standard input; false when it closed its end or the deadline passed.
    bool write(std::string_view bytes, const TClock& clock, TClock::time_point deadline);
    // Closes its standard input, collects its output and waits for its end. False when the
    // deadline passed first: the program and its group are then ended.
    bool finish(const TClock& clock, TClock::time_point deadline);

    bool running() const { return pid_ > 0; }
    // Its process id while it runs.
    pid_t pid() const { return pid_; }
    // The exit status after finish; -1 when it did not exit normally.
    int exitCode() const { return exitCode_; }
    // The signal that ended it, after finish; 0 when it exited (or was ended at its deadline).
    int endSignal() const { return endSignal_; }
    const std::string& output() const { return output_; }
    const std::string& errors() const { return errors_; }

private:
    // Reads whatever its output pipes hold; waits at most `wait` milliseconds for them.
    void drain(int wait);
    void closeInput();
    // Whether it has ended, without reaping it.
    bool exited() const;
    void kill();

    pid_t pid_ = -1;
    int input_ = -1;
    int outputPipe_ = -1;
    int errorPipe_ = -1;
    int exitCode_ = -1;
    int endSignal_ = 0;
    std::string output_;
    std::string errors_;
};
