#include "platform/terminal/ncurses/TNcursesTerminal.h"
#include "tools/instruments/TPseudoTerminal.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One character typed into an input line: one cell changes and the cursor moves on. Reports
// the bytes the terminal receives for it (counter bytes_per_edit) and the time it takes.
void BM_OneCellEdit(benchmark::State& state, const char* term) {
    TPseudoTerminal pty(80, 25);
    TNcursesOptions options;
    options.ttyPath = pty.slavePath();
    options.term = term;
    std::string error;
    auto terminal = TNcursesTerminal::open(options, error);
    if (!terminal) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<ScreenCell> row(80, ScreenCell{'.', 0x1F});
    for (int y = 0; y < 25; ++y) {
        terminal->writeCells(0, y, row.data(), 80);
    }
    terminal->setCursor(10, 12, CursorShape::Underline);
    terminal->flush();
    pty.output();
    size_t bytes = 0;
    size_t edits = 0;
    int x = 10;
    for (auto _ : state) {
        // A letter the cell did not hold before: 61 cells, 26 letters.
        const ScreenCell cell{static_cast<uint8_t>('a' + edits++ % 26), 0x1F};
        terminal->writeCells(x, 12, &cell, 1);
        x = x < 70 ? x + 1 : 10;
        terminal->setCursor(x, 12, CursorShape::Underline);
        terminal->flush();
        bytes += pty.output().size();
    }
    state.counters["bytes_per_edit"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_OneCellEdit, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(BM_OneCellEdit, tmux_256color, "tmux-256color");
BENCHMARK_CAPTURE(BM_OneCellEdit, screen, "screen");
BENCHMARK_CAPTURE(BM_OneCellEdit, linux, "linux");

} // namespace
