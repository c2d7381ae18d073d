// The programmer's screen as a terminal sees it: the real program in an 80 x 25
// pseudo-terminal, driven with keys, its output replayed into a terminal emulator. Prints one
// table (medians) for TERM=xterm-256color, screen and linux:
//
//   bytes for one character typed into an input line (the Load dialog's file name),
//   bytes for Tab to the next control, the hint line included (round the Load dialog's
//   controls, and between the two buttons of the Exit question) beside the cells it changes,
//   bytes per changed cell when the File menu opens from the menu bar (Alt-F),
//   lone Esc (closing the menu) to the first byte of the reaction,
//   wake-ups per second on the idle desktop with the clock (voluntary context switches),
//   how long after the second the clock changes,
//   start to the first settled frame, idle CPU and resident memory.
//
// Samples during which the clock ticked are measured again. Run:
// build/bench/programmer_screen_bench
#include "bench/programmer/shell/TProgramOnPty.h"
#include "tools/instruments/TRunCopy.h"
#include "tools/instruments/VisibleBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int columns = 80;
constexpr int rows = 25;
// Samples per figure: a multiple of 2 and 4, the Tab cycles of the Exit question and the
// Load dialog.
constexpr int samples = 16;
// What a key's reaction may take to arrive in full: a frame is one write, so a short quiet
// time ends it.
constexpr double quietMs = 60;

const char altF[] = "\x1b"
                    "f";
const char f8[] = "\x1b[19~";
const char f10[] = "\x1b[21~";

using Snapshot = std::vector<TVtermScreen::Cell>;

double median(std::vector<double> v) {
    if (v.empty()) {
        return -1;
    }
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double maximum(const std::vector<double>& v) {
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

struct ProcStatus {
    long voluntarySwitches = 0;
    long long cpuNs = 0;
    long rssKb = 0;
};

ProcStatus readProc(pid_t pid) {
    ProcStatus s;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
            s.voluntarySwitches = std::stol(line.substr(24));
        } else if (line.rfind("VmRSS:", 0) == 0) {
            s.rssKb = std::stol(line.substr(6));
        }
    }
    // Time on the CPU in nanoseconds: finer than the clock ticks of /proc/PID/stat.
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long cpuNs = 0;
    schedstat >> cpuNs;
    s.cpuNs = cpuNs;
    return s;
}

struct Figures {
    double typedBytes = -1;
    double tabBytes = -1;
    double tabCells = -1;
    double tabButtonsBytes = -1;
    double tabButtonsCells = -1;
    double menuBytesPerCell = -1;
    double escMs = -1;
    double wakeupsPerSecond = -1;
    double clockLateMedianMs = -1;
    double clockLateMaxMs = -1;
    double startMs = -1;
    double idleCpuPercent = -1;
    double rssMb = -1;
};

class Session {
public:
    explicit Session(std::string term) : term_(std::move(term)) {}

    bool start() {
        if (!run_.ok()) {
            return false;
        }
        if (const char* other = std::getenv("VORPAGER_BENCH_RUN_DIR")) {
            for (const char* name : {"vorpager", "Vorpager.ini", "vorpager.sys"}) {
                std::filesystem::copy_file(std::filesystem::path(other) / name, run_.path() / name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        return restart();
    }
    // Ends the program if it runs and starts it again in the same folder.
    bool restart() {
        pty_ = std::make_unique<TProgramOnPty>(columns, rows);
        if (!pty_->start(run_.path().string(), "./vorpager", term_)) {
            return false;
        }
        const auto burst = pty_->collect(5000, 50);
        startMs_ = burst.lastMs - pty_->startedMs();
        return !burst.bytes.empty();
    }
    double startMs() const { return startMs_; }
    TProgramOnPty& pty() { return *pty_; }

    struct Reaction {
        size_t bytes = 0;
        int changed = 0;
        double latencyMs = -1;
        bool clockTicked = false;
    };

    Reaction press(const std::string& key, const char* what = nullptr) {
        const Snapshot before = snapshot();
        const double sent = TProgramOnPty::nowMs();
        pty_->send(key);
        const auto burst = pty_->collect(1000, quietMs);
        const Snapshot after = snapshot();
        if (what != nullptr && std::getenv("VORPAGER_BENCH_DUMP") != nullptr) {
            std::fprintf(stderr, "%s %s (%zu bytes, first after %.2f ms): %s\n", term_.c_str(),
                         what, burst.bytes.size(), burst.firstMs - sent,
                         visibleBytes(burst.bytes).c_str());
        }
        Reaction r;
        r.bytes = burst.bytes.size();
        r.latencyMs = burst.firstMs < 0 ? -1 : burst.firstMs - sent;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const auto i = static_cast<size_t>(y * columns + x);
                if (before[i] == after[i]) {
                    continue;
                }
                ++r.changed;
                // The clock: right end of row 1.
                if (y == 1 && x >= columns - 10) {
                    r.clockTicked = true;
                }
            }
        }
        return r;
    }

    // Whether the screen shows the text (ASCII) anywhere.
    bool shows(const std::string& text) const {
        for (int y = 0; y < rows; ++y) {
            std::string row;
            for (int x = 0; x < columns; ++x) {
                const char32_t ch = pty_->screen().cell(x, y).ch;
                row += ch < 0x80 ? static_cast<char>(ch) : '?';
            }
            if (row.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Waits until the program has been quiet for a while (a clock tick included).
    void settle() { pty_->collect(300, 150); }

private:
    Snapshot snapshot() const {
        Snapshot s;
        s.reserve(static_cast<size_t>(columns * rows));
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                s.push_back(pty_->screen().cell(x, y));
            }
        }
        return s;
    }

    std::string term_;
    TRunCopy run_;
    std::unique_ptr<TProgramOnPty> pty_;
    double startMs_ = -1;
};

// The median bytes of a key pressed again and again (a letter each time when key is empty).
// The presses go in rounds of `samples`, a multiple of the length of the dialogs' Tab cycles:
// a press during which the clock ticked is taken again in the next round, at the same place
// of the cycle, so that every place weighs the same.
struct KeyCost {
    double bytes = -1;
    double cells = -1; // cells changed: one byte each is the least a frame can send
};

KeyCost medianCost(Session& s, const std::string& key, const char* what) {
    std::vector<double> bytes(samples, -1), cells(samples, -1);
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < samples; ++i) {
            const std::string k =
                key.empty() ? std::string(1, static_cast<char>('b' + (round * samples + i) % 24))
                            : key;
            const auto r = s.press(k, what);
            if (bytes[static_cast<size_t>(i)] < 0 && !r.clockTicked) {
                bytes[static_cast<size_t>(i)] = static_cast<double>(r.bytes);
                cells[static_cast<size_t>(i)] = static_cast<double>(r.changed);
            }
        }
        if (std::find(bytes.begin(), bytes.end(), -1.0) == bytes.end()) {
            break;
        }
        // Letters are taken out again, so that the next round types into the same line.
        for (int i = 0; key.empty() && i < samples; ++i) {
            s.press("\x7f");
        }
        // A round takes about a second, like the clock: without a pause the tick would fall on
        // the same place again in every round and that place would never be measured.
        s.pty().drain(250);
    }
    bytes.erase(std::remove(bytes.begin(), bytes.end(), -1.0), bytes.end());
    cells.erase(std::remove(cells.begin(), cells.end(), -1.0), cells.end());
    return {median(bytes), median(cells)};
}

Figures measure(const std::string& term) {
    Figures f;
    // Starts in a folder that has its configuration already (the first start writes it).
    std::vector<double> starts;
    {
        Session s(term);
        if (s.start()) {
            const char* count = std::getenv("VORPAGER_BENCH_STARTS");
            for (int i = 0; i < (count ? std::atoi(count) : 21); ++i) {
                if (s.restart()) {
                    starts.push_back(s.startMs());
                }
            }
        }
    }
    f.startMs = median(starts);

    Session s(term);
    if (!s.start()) {
        return f;
    }
    s.settle();
    // The start-up boxes: the About box, and the help file notice of a build without one.
    for (int box = 0; box < 3 && (s.shows("Copyright") || s.shows("Help Disabled")); ++box) {
        s.press("\r");
        s.settle();
    }

    // The File menu and Esc.
    std::vector<double> perCell, esc;
    for (int tries = 0; tries < 4 * samples && perCell.size() < samples; ++tries) {
        const auto open = s.press(altF, "Alt-F");
        const auto close = s.press("\x1b", "Esc");
        if (!open.clockTicked && open.changed > 0) {
            perCell.push_back(static_cast<double>(open.bytes) / open.changed);
        }
        if (!close.clockTicked && close.latencyMs >= 0) {
            esc.push_back(close.latencyMs);
        }
        s.settle();
    }
    f.menuBytesPerCell = median(perCell);
    f.escMs = median(esc);

    // The Load dialog: letters typed into the file name, then Tab round its controls.
    s.press(f8);
    s.settle();
    s.press("a"); // replaces the selected mask
    f.typedBytes = medianCost(s, "", "letter").bytes;
    const KeyCost tab = medianCost(s, "\t", "Tab in the Load dialog");
    f.tabBytes = tab.bytes;
    f.tabCells = tab.cells;
    s.press("\x1b");
    s.settle();
    // The Exit question: Tab between its two buttons.
    s.press(f10);
    s.settle();
    const KeyCost buttons = medianCost(s, "\t", "Tab in the Exit question");
    f.tabButtonsBytes = buttons.bytes;
    f.tabButtonsCells = buttons.cells;
    s.press("\x1b");
    s.settle();

    // The idle desktop.
    s.pty().drain(1500);
    const ProcStatus before = readProc(s.pty().pid());
    const double from = TProgramOnPty::nowMs();
    std::vector<double> late;
    constexpr double idleMs = 10000;
    while (TProgramOnPty::nowMs() - from < idleMs) {
        const auto burst = s.pty().collect(idleMs - (TProgramOnPty::nowMs() - from), 5);
        if (burst.firstWallMs >= 0) {
            const double ms = burst.firstWallMs - 1000.0 * std::trunc(burst.firstWallMs / 1000.0);
            late.push_back(ms);
        }
    }
    const double seconds = (TProgramOnPty::nowMs() - from) / 1000.0;
    const ProcStatus after = readProc(s.pty().pid());
    f.wakeupsPerSecond =
        static_cast<double>(after.voluntarySwitches - before.voluntarySwitches) / seconds;
    f.idleCpuPercent = 100.0 * static_cast<double>(after.cpuNs - before.cpuNs) / 1e9 / seconds;
    f.rssMb = static_cast<double>(after.rssKb) / 1024.0;
    f.clockLateMedianMs = median(late);
    f.clockLateMaxMs = maximum(late);
    return f;
}

std::string cell(double v, const char* format) {
    if (v < 0) {
        return "n/a";
    }
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    // The terminal types measured: those on the command line, else the three of the table.
    std::vector<std::string> terms = {"xterm-256color", "screen", "linux"};
    if (argc > 1) {
        terms.assign(argv + 1, argv + argc);
    }
    std::vector<Figures> all;
    for (const std::string& term : terms) {
        all.push_back(measure(term));
    }

    struct Row {
        const char* name;
        double Figures::*value;
        const char* format;
    };
    const Row table[] = {
        {"bytes for one typed character in an input line", &Figures::typedBytes, "%.0f"},
        {"bytes for Tab to the next control (hint line included), Load dialog", &Figures::tabBytes,
         "%.0f"},
        {"cells that Tab changes there", &Figures::tabCells, "%.0f"},
        {"bytes for Tab between two buttons (hint line included), Exit question",
         &Figures::tabButtonsBytes, "%.0f"},
        {"cells that Tab changes there", &Figures::tabButtonsCells, "%.0f"},
        {"bytes per changed cell, File menu opened", &Figures::menuBytesPerCell, "%.2f"},
        {"lone Esc to the first byte of the reaction (ms)", &Figures::escMs, "%.1f"},
        {"wake-ups per second, idle desktop with the clock", &Figures::wakeupsPerSecond, "%.2f"},
        {"clock change after the second, median (ms)", &Figures::clockLateMedianMs, "%.1f"},
        {"clock change after the second, worst (ms)", &Figures::clockLateMaxMs, "%.1f"},
        {"start to the first settled frame (ms)", &Figures::startMs, "%.1f"},
        {"idle CPU (%)", &Figures::idleCpuPercent, "%.3f"},
        {"resident memory (MB)", &Figures::rssMb, "%.1f"},
    };
    std::printf("| Figure |");
    for (const std::string& term : terms) {
        std::printf(" %s |", term.c_str());
    }
    std::printf("\n|---|");
    for (size_t i = 0; i < terms.size(); ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    for (const Row& row : table) {
        std::printf("| %s |", row.name);
        for (const Figures& f : all) {
            std::printf(" %s |", cell(f.*row.value, row.format).c_str());
        }
        std::printf("\n");
    }
    return 0;
}
