#pragma once

#include "programmer/pager/service/TTransferProgress.h"

#include <cstdint>
#include <string>
#include <string_view>

// What vorpager-cpg tells a person while it reads and programs pagers. On a terminal
// (standard error is one) each step is a line that redraws itself as the bytes move:
//
//     Reading   ████████████ 810/810 bytes  0.81 s
//
// and stays when the step ends; elsewhere each step ends with one plain line
// ("COM1: reading: 810/810 bytes in 0.81 s"). Results go to standard output; --quiet keeps
// both quiet, errors aside.
class TCpgReporter {
public:
    enum class Mode { terminal, plain, quiet };

    explicit TCpgReporter(Mode mode, bool utf8 = true);
    // terminal when standard error is a terminal, plain otherwise; quiet when asked.
    static Mode modeFor(bool quiet);

    Mode mode() const { return mode_; }
    // A transfer under `progress`'s label begins and ends.
    void stepBegins(std::string_view port, TTransferProgress& progress);
    void stepEnds(TTransferProgress& progress, uint16_t status);
    // A line about what is going on (standard error), and a result (standard output).
    void info(std::string_view line);
    void result(std::string_view line);
    // Asks on standard error and reads an answer line from standard input; false at its end
    // or when the answer is "q".
    bool ask(std::string_view question);

private:
    void drawLine(const TTransferProgress& progress);
    std::string seconds(const TTransferProgress& progress) const;

    Mode mode_;
    bool utf8_;
    std::string port_;
    std::size_t drawn_ = 0; // the width of the line drawn last
};
