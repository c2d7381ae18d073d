// One key typed into Code A of the address window, from the key in the headless driver to the
// redrawn screen: the event loop's read, the line's editing, the default and rule lines, the
// redraw of the whole window with both address code displays, and the flush.
#include "platform/clock/TManualClock.h"
#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/headless/THeadlessTerminal.h"
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/controls/TFieldControlFactory.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionHost.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/shell/data/Commands.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Plays both roles the option windows need: the application that runs the event loop and the host
// they call back through the reference given to windows.
class BenchProgrammer : public TApplication, public TOptionHost {
public:
    // The members already exist when this body runs. The archive is loaded first, then the fields
    // are built over the service that holds its bytes.
    explicit BenchProgrammer(TPlatformContext& context) : TApplication(context) {
        service.loadArchive(std::filesystem::path(VORPAGER_RUN_DIR) / "Vorpager.ini");
        fields.build(&service);
        groups.build(TFieldControlFactory::instance());
    }
    // The qualified call reaches the base class function; an unqualified one would find this
    // override and recurse without end.
    void enableCommand(uint16_t c) override { TView::enableCommand(c); }
    void disableCommand(uint16_t c) override { TView::disableCommand(c); }
    bool commandEnabled(uint16_t c) override { return TView::commandEnabled(c); }
    // Answers OK at once, so no message box can stop the loop to wait for a key.
    uint16_t showMessage(Msg, int) override { return cmOK; }
    TGroup& desktop() override { return *deskTop; }
    TView& application() override { return *this; }
    TView* validView(TView* view) override { return TApplication::validView(view); }
    void outOfMemory() override {}
    TFieldList* fieldList() override { return &fields; }
    TOptionGroups& optionGroups() override { return groups; }
    TByteBuffer& image() override { return service; }
    // The option windows see an event first. One they turn into evNothing counts as used up and
    // does not reach the application.
    void handleEvent(TEvent& event) override {
        windows.handleEvent(event);
        if (event.what != evNothing) {
            TApplication::handleEvent(event);
        }
    }

    // Members are destroyed in reverse order, so windows goes first, while the fields, groups and
    // service it reaches through the host still exist.
    TPagerService service{TPagerService::codeplugSize};
    TFieldList fields;
    TOptionGroups groups;
    TOptionWindows windows{*this};
};

void keyInCodeA(benchmark::State& state) {
    THeadlessTerminal terminal;
    TManualClock clock;
    TPlatformContext context{terminal, terminal, clock};
    BenchProgrammer app(context);
    TOptionDialog* window = app.windows.open(gpAddress);
    if (window == nullptr) {
        state.SkipWithError("the address window did not open");
        return;
    }
    window->control(3053)->select();
    // select() may leave the focus elsewhere, and the keys would then time another control, so the
    // result is checked.
    if (window->current != window->control(3053)) {
        state.SkipWithError("Code A did not take the focus");
        return;
    }
    // The first drawing of the whole window is flushed before the counters are cleared; otherwise
    // it would be counted in cells/key.
    app.flushScreen();
    terminal.resetCounters();

    long keys = 0;
    for (auto _ : state) {
        // A digit, then Backspace: Code A keeps its length and every key runs the rules.
        const uint16_t key = (keys & 1) == 0 ? static_cast<uint16_t>('1' + keys % 9)
                                             : static_cast<uint16_t>(kb::Back);
        // Even counts send a digit and odd ones Backspace: keys 0 to 4 are 1, Backspace, 3,
        // Backspace, 5, and key 10 gives 2 because 10 % 9 is 1.
        terminal.pushKey(key);
        TEvent event;
        app.getEvent(event);
        app.handleEvent(event);
        app.flushScreen();
        ++keys;
    }
    state.SetItemsProcessed(keys);
    // The cell counter is not reset inside the loop, so it holds the total for the run and is
    // divided by the number of keys.
    state.counters["cells/key"] = benchmark::Counter(static_cast<double>(terminal.cellsWritten()) /
                                                     static_cast<double>(keys));
}

} // namespace

BENCHMARK(keyInCodeA)->Unit(benchmark::kMicrosecond);
