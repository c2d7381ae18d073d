// The registry's cost to a programming and to a question, on a real file in the temporary
// folder (synchronous FULL: every commit reaches the disk):
//   BM_ClaimAndSettle          one pager's claim and its settle: budget 5 ms
//   BM_HistoryOfOneSerial      the history of one serial number among 100,000 records: 20 ms
//   BM_HistoryOfOneAddress     the same for an address (Code A or Code B)
//   BM_CpgHistoryStartToExit   vorpager-cpg history SERIAL on that file, start to exit: 20 ms
#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/registry/RecordId.h"
#include "programmer/registry/TRegistry.h"
#include "programmer/registry/TStoreTransaction.h"
#include "programmer/registry/sqlite/TSqliteStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// 100,000 rows at 5 a pager give 20,000 pagers, so the pager 12345 used in the lookups is among
// them.
constexpr int historyRows = 100000;
constexpr int rowsPerPager = 5;

// A folder of the benchmark's own, removed at the end.
class TBenchFolder {
public:
    TBenchFolder() {
        // mkdtemp() replaces the X characters in place, so it needs a writable string. If it
        // fails, path_ stays empty.
        std::string pattern = (fs::temp_directory_path() / "vp-registry-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TBenchFolder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Null means the file did not open. Otherwise the returned registry owns the store.
std::unique_ptr<TRegistry> openRegistry(const fs::path& file) {
    TRegistryStatus status;
    auto store = TSqliteStore::open(file, status);
    if (!store) {
        return nullptr;
    }
    return std::make_unique<TRegistry>(std::move(store),
                                       TRegistryIdentity{"BENCH", "bench", "registry_bench", "1"});
}

// Each pager takes two neighbouring codes, 100000 + 2 * pager and the one after it, so an address
// search matches one pager only.
TPagerNumbers numbersOf(int pager) {
    TPagerNumbers n;
    n.inventory = std::to_string(1000000 + pager);
    n.codeA = static_cast<uint32_t>(100000 + 2 * pager);
    n.phaseA = 0;
    n.frameA = 1;
    n.secondAddress = true;
    n.codeB = n.codeA + 1;
    n.frameB = 1;
    n.frequency = 929937500;
    return n;
}

// Pager 12345 becomes 4700012345, a value that needs the 64-bit LL constant.
std::string serialOf(int pager) {
    return std::to_string(4700000000LL + pager);
}

void BM_ClaimAndSettle(benchmark::State& state) {
    // Declared before the registry, so the registry is destroyed, and its store with it, before
    // the folder is removed.
    TBenchFolder folder;
    const auto registry = openRegistry(folder.path() / "registry.sqlite");
    if (!registry) {
        state.SkipWithError("the registry does not open");
        return;
    }
    TProgrammingFacts facts{
        "COM1", "/dev/ttyS0", 12, "desktop", std::vector<uint8_t>(256, 0x5A), "backup.cpg", "run"};
    // Can start at 0 on every call, because each call has a new folder and an empty registry file.
    int pager = 0;
    for (auto _ : state) {
        const TClaimResult claim = registry->claim(serialOf(pager), numbersOf(pager), false);
        if (!claim.granted() ||
            !registry->settle(claim.claim, TOutcome::programmed(), facts).ok()) {
            state.SkipWithError("claim or settle failed");
            return;
        }
        ++pager;
    }
}
BENCHMARK(BM_ClaimAndSettle)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 history rows of 20,000 pagers, written once in one transaction.
class THistoryFile {
public:
    // Every early return leaves ready_ false, so a partly written history is never measured. The
    // store is local and goes away when the constructor ends; the benchmarks open the file again
    // for themselves.
    THistoryFile() : file_(folder_.path() / "registry.sqlite") {
        TRegistryStatus status;
        auto store = TSqliteStore::open(file_, status);
        if (!store) {
            return;
        }
        // One transaction around all the rows means one commit to wait for. With synchronous FULL,
        // a commit per row would mean 100,000 waits for the disk.
        TStoreTransaction write(*store);
        // The same record is reused for every row; only the id, time, serial and numbers change in
        // the loop.
        TRegistryRecord record;
        record.station = "BENCH";
        record.user = "bench";
        record.image.assign(256, 0x5A);
        record.program = "registry_bench";
        record.programVersion = "1";
        for (int i = 0; i < historyRows && write.begun(); ++i) {
            // Pager 12345 gets rows 12345, 32345, 52345, 72345 and 92345, so its records lie far
            // apart in insertion order instead of side by side.
            const int pager = i % (historyRows / rowsPerPager);
            record.id = newRecordId();
            // Each row is one millisecond later than the last, which puts a pager's five records
            // 20 seconds apart and gives them distinct times.
            record.time = TRegistryTime(std::chrono::milliseconds(1798891200000LL + i));
            record.serial = serialOf(pager);
            record.numbers = numbersOf(pager);
            if (!store->appendHistory(record)) {
                return;
            }
        }
        ready_ = write.commit();
    }
    bool ready() const { return ready_; }
    const fs::path& file() const { return file_; }

private:
    // Must stay before file_: members are initialised in declaration order, and file_ is built
    // from this folder's path.
    TBenchFolder folder_;
    fs::path file_;
    bool ready_ = false;
};

// Written on first use and then shared, so the cost of filling the file falls outside the timed
// loops and is paid once per process.
const THistoryFile& historyFile() {
    static const THistoryFile file;
    return file;
}

// Opens the file once before timing, so the loop measures the query alone.
void historyOf(benchmark::State& state, const std::string& match) {
    if (!historyFile().ready()) {
        state.SkipWithError("the history could not be written");
        return;
    }
    const auto registry = openRegistry(historyFile().file());
    std::vector<TRegistryRecord> rows;
    for (auto _ : state) {
        // Five is rowsPerPager; any other count means that the search did not find the pager's
        // full history, and the timing would be worthless.
        if (!registry || !registry->history(match, rows).ok() ||
            rows.size() != std::size_t{rowsPerPager}) {
            state.SkipWithError("the history did not answer five rows");
            return;
        }
    }
}

void BM_HistoryOfOneSerial(benchmark::State& state) {
    historyOf(state, serialOf(12345));
}
BENCHMARK(BM_HistoryOfOneSerial)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistoryOfOneAddress(benchmark::State& state) {
    // Searches by Code B, which is 124691 for this pager, so the lookup has to look beyond Code A.
    historyOf(state, std::to_string(numbersOf(12345).codeB));
}
BENCHMARK(BM_HistoryOfOneAddress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpgHistoryStartToExit(benchmark::State& state) {
    if (!historyFile().ready()) {
        state.SkipWithError("the history could not be written");
        return;
    }
    TSystemClock clock;
    const std::string registry = "VORPAGER_REGISTRY=" + historyFile().file().string();
    for (auto _ : state) {
        TChildProcess cpg;
        // finish() is tried only after a successful start, and the exit code is read only once the
        // program has ended within its 10 seconds. A failure at any step ends the benchmark.
        if (!cpg.start(VORPAGER_CPG, {"vorpager-cpg", "history", serialOf(12345)}, false,
                       {registry}) ||
            !cpg.finish(clock, clock.now() + std::chrono::seconds(10)) || cpg.exitCode() != 0) {
            state.SkipWithError("vorpager-cpg history failed");
            return;
        }
        benchmark::DoNotOptimize(cpg.output().size());
    }
}
BENCHMARK(BM_CpgHistoryStartToExit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
