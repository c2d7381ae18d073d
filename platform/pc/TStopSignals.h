#pragma once

#include <csignal>
#include <initializer_list>
#include <string>

namespace pc {

// The signals that ask the program to end (SIGINT, SIGTERM, SIGHUP), caught so that a
// transfer with a pager ends where it may and the port is given back as it was found.
//
// While a TDeferral lives (a transfer, a pager's programming and its records), the first
// such signal is only noted: received() names it, and wakeFd() becomes readable, so that a
// wait on the serial line wakes up for it (the self-pipe pattern). The program looks at
// received() between its steps, finishes what must not be cut short, writes its records
// and calls end(). Outside a deferral, and for a second signal, the program ends at once:
// the handler gives every open serial line back (TLineRescue), runs the restores added
// (the terminal's), and the signal then ends the process as it would have, so that a shell
// reports 128 + its number and a script running the program stops as for any other.
//
// The handler does only what is safe in one: it stores the signal's number, writes one byte
// to a pipe, and for the sudden end runs prepared restores (ioctl, tcsetattr, close,
// unlink, write) before it resets the signal's action and raises it again.
//
//     pc::TStopSignals::install({SIGINT, SIGTERM, SIGHUP});
//     {
//         const pc::TStopSignals::TDeferral deferred;
//         ... transfer; if (pc::TStopSignals::received() != 0) { stop here } ...
//         ... the record and the log line ...
//     }
//     if (pc::TStopSignals::received() != 0) pc::TStopSignals::end();
class TStopSignals {
public:
    // Catches these signals; one that is ignored (nohup) stays ignored. The pipe is made at
    // the first call. False when the pipe cannot be made (then nothing is caught).
    static bool install(std::initializer_list<int> signals);
    // Puts back the actions found by install and forgets a signal received (tests).
    static void uninstall();
    static bool installed();

    // The first signal that came while deferred, or 0.
    static int received();
    // Readable once a signal has been received; -1 before install.
    static int wakeFd();
    // "SIGINT", "SIGTERM", "SIGHUP", or "signal N".
    static std::string name(int signal);

    // A restore that must run however suddenly the program ends: safe inside a signal
    // handler. Up to four; one added twice runs once.
    static void addRestore(void (*restore)());

    // Ends the program by the signal received (SIGTERM when none was): the serial lines
    // still open are given back, the restores run, and the signal takes its default course.
    [[noreturn]] static void end();

    // While one lives, the first signal is noted instead of ending the program. They nest.
    class TDeferral {
    public:
        TDeferral();
        ~TDeferral();
        TDeferral(const TDeferral&) = delete;
        TDeferral& operator=(const TDeferral&) = delete;
    };
};

// Every signal blocked for its lifetime: what a handler reads is never seen half-changed.
class TSignalsHeld {
public:
    TSignalsHeld();
    ~TSignalsHeld();
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t old_;
};

} // namespace pc
