#pragma once

#include "tools/instruments/TVtermScreen.h"

#include <sys/types.h>

#include <string>
#include <string_view>

// The real programmer started in a pseudo-terminal of its own (its controlling terminal, so
// that it opens it as /dev/tty), with everything it writes replayed into a terminal emulator.
class TProgramOnPty {
public:
    // What one read-up found: the bytes, and when the first and last of them came
    // (milliseconds on the steady clock; negative when nothing came).
    struct Burst {
        std::string bytes;
        double firstMs = -1;
        double lastMs = -1;
        // The wall-clock time of the first byte, in milliseconds since 1970.
        double firstWallMs = -1;
    };

    TProgramOnPty(int columns, int rows);
    ~TProgramOnPty();
    TProgramOnPty(const TProgramOnPty&) = delete;
    TProgramOnPty& operator=(const TProgramOnPty&) = delete;

    // Runs `program` in `folder` with TERM=term and a UTF-8 locale. False when it could not.
    bool start(const std::string& folder, const std::string& program, const std::string& term);
    // Reads what the program writes: waits up to firstWaitMs for a first byte, then until
    // nothing has come for quietMs.
    Burst collect(double firstWaitMs, double quietMs);
    // Reads what the program writes for ms milliseconds.
    Burst drain(double ms);
    void send(std::string_view bytes);
    pid_t pid() const { return pid_; }
    double startedMs() const { return startedMs_; }
    const TVtermScreen& screen() const { return screen_; }
    // Ends the program (SIGTERM, then SIGKILL) and waits for it.
    void stop();

    static double nowMs();
    static double wallMs();

private:
    int master_ = -1;
    pid_t pid_ = -1;
    double startedMs_ = 0;
    int columns_, rows_;
    TVtermScreen screen_;
};
