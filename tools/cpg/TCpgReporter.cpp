/*
 * Shows transfer steps and messages in the form its mode asks for. stepBegins() notes the port
 * and, on a terminal, hooks drawLine() to the progress object so that one line is redrawn in
 * place; stepEnds() takes the hook off and closes the step with a line end or a single plain line.
 * The two calls belong together on the same progress object, since the port and the drawn width
 * are kept from one to the other. Questions are put in quiet mode as well.
 */
#include "tools/cpg/TCpgReporter.h"

#include "tools/cpg/CpgText.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// The row's width on a terminal, as in the pager window.
constexpr std::size_t rowWidth = 40;

} // namespace

TCpgReporter::TCpgReporter(Mode mode, bool utf8) : mode_(mode), utf8_(utf8) {}

TCpgReporter::Mode TCpgReporter::modeFor(bool quiet) {
    if (quiet) {
        return Mode::quiet;
    }
    return ::isatty(STDERR_FILENO) ? Mode::terminal : Mode::plain;
}

std::string TCpgReporter::seconds(const TTransferProgress& progress) const {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s",
                  std::chrono::duration<double>(progress.elapsed()).count());
    return text;
}

void TCpgReporter::drawLine(const TTransferProgress& progress) {
    std::string row = progress.row(rowWidth);
    if (!utf8_) {
        for (char& c : row) {
            c = c == TTransferProgress::doneCell ? '#' : c == TTransferProgress::leftCell ? '.' : c;
        }
    }
    // The width is taken before utf8Text(), while a cell is still one byte, so it counts columns
    // rather than UTF-8 bytes; the 2 is the pair of blanks before the seconds. A carriage return
    // erases nothing: after a line of 46 columns, one of 44 gets two blanks to cover the old end.
    const std::size_t width = row.size() + 2 + seconds(progress).size();
    std::string line = "\r" + (utf8_ ? utf8Text(row) : row) + "  " + seconds(progress);
    if (width < drawn_) {
        line += std::string(drawn_ - width, ' ');
    }
    drawn_ = width;
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void TCpgReporter::stepBegins(std::string_view port, TTransferProgress& progress) {
    port_ = port;
    drawn_ = 0;
    if (mode_ == Mode::terminal) {
        // The hook refers to this reporter and to the progress object, so both must live until
        // stepEnds() clears it.
        progress.setRedraw([this, &progress] { drawLine(progress); });
        drawLine(progress);
    } else {
        progress.setRedraw(nullptr);
    }
}

void TCpgReporter::stepEnds(TTransferProgress& progress, uint16_t status) {
    progress.setRedraw(nullptr);
    std::string label = progress.label();
    for (char& c : label) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string outcome = status == 0 ? "" : "  failed, status " + std::to_string(status);
    switch (mode_) {
    case Mode::terminal:
        drawLine(progress);
        std::fputs((outcome + "\n").c_str(), stderr);
        break;
    case Mode::plain: {
        // A port that did not open moved nothing: no numbers for it.
        const std::string moved =
            progress.total() == 0
                ? std::string()
                : TTransferProgress::grouped(progress.done()) + "/" +
                      TTransferProgress::grouped(std::max(progress.total(), progress.done())) +
                      " bytes in " + seconds(progress);
        // With nothing moved, the outcome loses one of its two blanks: status 5 gives "COM1:
        // reading: failed, status 5".
        const std::string line = port_ + ": " + label + ":" + (moved.empty() ? "" : " ") + moved +
                                 (moved.empty() && !outcome.empty() ? outcome.substr(1) : outcome) +
                                 "\n";
        std::fputs(line.c_str(), stderr);
        break;
    }
    case Mode::quiet:
        break;
    }
    std::fflush(stderr);
}

void TCpgReporter::info(std::string_view line) {
    if (mode_ != Mode::quiet) {
        std::cerr << line << "\n" << std::flush;
    }
}

void TCpgReporter::result(std::string_view line) {
    if (mode_ != Mode::quiet) {
        std::cout << line << "\n" << std::flush;
    }
}

bool TCpgReporter::ask(std::string_view question) {
    std::cerr << question << std::flush;
    std::string answer;
    // An answer from a pipe is not echoed: the line ends here, not in the next step's line.
    if (!std::getline(std::cin, answer) || ::isatty(STDIN_FILENO) == 0) {
        std::cerr << "\n";
    }
    // A last line without a line end still counts as an answer, as getline() then sets only the
    // end-of-file bit.
    if (!std::cin) {
        return false;
    }
    return answer != "q" && answer != "Q";
}
