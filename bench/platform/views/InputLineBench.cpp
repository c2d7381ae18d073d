// A key press in an input line, from the terminal's input to the redrawn headless screen,
// and the cells one edit sends to the terminal.
#include "platform/clock/TManualClock.h"
#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/headless/THeadlessTerminal.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TInputLine.h"
#include "platform/views/TWindow.h"

#include <benchmark/benchmark.h>

namespace {

void keyInInputLine(benchmark::State& state) {
    THeadlessTerminal terminal(80, 25);
    TManualClock clock;
    TPlatformContext context{terminal, terminal, clock};
    TApplication app(context);
    // Some windows behind, so that clipping has work to do.
    for (int i = 0; i < 4; ++i) {
        TProgram::deskTop->insert(
            new TWindow(TRect(2 + 3 * i, 1 + i, 50 + 3 * i, 15 + i), "Window", wnNoNumber));
    }
    auto* dialog = new TDialog(TRect(10, 4, 60, 16), "Edit");
    auto* line = new TInputLine(TRect(2, 2, 40, 3), 64);
    dialog->insert(line);
    dialog->insert(new TButton(TRect(2, 8, 12, 10), "O~k~", 100, bfDefault));
    TProgram::deskTop->insert(dialog);
    line->focus();
    app.flushScreen();

    long cells = 0;
    long edits = 0;
    bool typing = true;
    for (auto _ : state) {
        terminal.resetCounters();
        terminal.pushKey(typing ? std::uint16_t{'a'} : std::uint16_t{kb::Back});
        typing = !typing;
        TEvent e;
        app.getEvent(e);
        app.handleEvent(e);
        app.flushScreen();
        cells += terminal.cellsWritten();
        ++edits;
    }
    state.counters["cells_per_edit"] = static_cast<double>(cells) / static_cast<double>(edits);
}

BENCHMARK(keyInInputLine);

} // namespace
