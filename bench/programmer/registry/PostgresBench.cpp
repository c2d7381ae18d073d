// The registry server's cost to a programming and to a question, on a PostgreSQL server of
// the benchmark's own on this machine (TPrivatePostgres, durable: fsync and synchronous
// commits as a real server has them), reached through its Unix socket:
//   BM_PostgresClaimAndSettle         one pager's claim and its settle: budget 10 ms
//   BM_PostgresHistoryOfOneSerial     the history of one serial number among 1,000,000
//                                     records: 20 ms
//   BM_PostgresHistoryOfOneAddress    the same for an address (Code A or Code B)
//   BM_PostgresCpgHistoryStartToExit  vorpager-cpg history SERIAL from start to exit, with its
//                                     connection to the server
#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/registry/TRegistry.h"
#include "programmer/registry/postgres/TPostgresStore.h"
#include "tools/instruments/TPrivatePostgres.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int historyRows = 1000000;
constexpr int rowsPerPager = 5;
// 1,000,000 rows at 5 a pager make 200,000 pagers. The count must divide evenly, or some pagers
// would have a different number of rows and the check for five could fail.
constexpr int historyPagers = historyRows / rowsPerPager;

// The server, with a database "claims" for the claims and "history" of a million records,
// filled by the server itself in one statement.
class TBenchServer {
public:
    // Any step that fails leaves its reason in why_, and an empty why_ is what ready() takes for
    // success.
    TBenchServer() : server_(TPrivatePostgres::TOptions{true, 0}) {
        if (!server_.ready()) {
            why_ = server_.why();
            return;
        }
        for (const char* database : {"claims", "history"}) {
            TRegistryStatus status;
            // admin() answers with an empty string on success. The store is opened only if the
            // database was made, and TSchemaUse::bring is passed here so that the history table
            // exists before the INSERT below.
            if (const std::string made = server_.admin(std::string("CREATE DATABASE ") + database);
                !made.empty() || !TPostgresStore::open(server_.conninfo(database), "registry_bench",
                                                       status, TPostgresStore::TSchemaUse::bring)) {
                why_ = made + status.cause;
                return;
            }
        }
        // Row i belongs to pager i % 200,000, so pager 12345 owns rows 12345, 212345, 412345,
        // 612345 and 812345, each 200 seconds after the one before. The serial and code
        // expressions must stay in step with serialOf() and numbersOf(), which the lookups use.
        // ANALYZE gives the query planner statistics for the newly filled table.
        why_ = server_.admin(
            "INSERT INTO history (id, time, station, user_name, serial, inventory, code_a, "
            "phase_a, frame_a, code_b, frame_b, code_b_type, frequency, image, result, status, "
            "program, program_version) "
            "SELECT gen_random_uuid()::text, "
            "'epoch'::timestamptz + (1798891200000 + i) * interval '1 millisecond', 'BENCH', "
            "'bench', (4700000000 + p)::text, (1000000 + p)::text, "
            "lpad((100000 + 2 * p)::text, 9, '0'), 0, 1, lpad((100001 + 2 * p)::text, 9, '0'), "
            "1, 'individual', 929937500, decode(repeat('5a', 256), 'hex'), 'programmed', 0, "
            "'registry_bench', '1' "
            "FROM generate_series(0, " +
                std::to_string(historyRows - 1) + ") AS i, LATERAL (SELECT i % " +
                std::to_string(historyPagers) + " AS p) AS pager; ANALYZE history",
            "history");
    }
    bool ready() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    std::string conninfo(const std::string& database) const { return server_.conninfo(database); }

private:
    TPrivatePostgres server_;
    std::string why_;
};

// The server is started and filled on the first call and shared by the benchmarks after it, so the
// million rows are written once per process. It is destroyed at program exit.
TBenchServer& benchServer() {
    static TBenchServer server;
    return server;
}

// Returns null if the store does not open; callers must check before use. On success the registry
// takes ownership of the store.
std::unique_ptr<TRegistry> openRegistry(const std::string& database) {
    TRegistryStatus status;
    auto store = TPostgresStore::open(benchServer().conninfo(database), "registry_bench", status);
    if (!store) {
        return nullptr;
    }
    return std::make_unique<TRegistry>(std::move(store),
                                       TRegistryIdentity{"BENCH", "bench", "registry_bench", "1"});
}

// Code A is always even and Code B the odd number after it, so no two pagers share an address:
// pager 12345 has 124690 and 124691, and pager 12346 starts at 124692.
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

// The LL suffix keeps the sum in 64 bits, since 4,700,000,000 does not fit in 32.
std::string serialOf(int pager) {
    return std::to_string(4700000000LL + pager);
}

void BM_PostgresClaimAndSettle(benchmark::State& state) {
    if (!benchServer().ready()) {
        state.SkipWithError(benchServer().why().c_str());
        return;
    }
    const auto registry = openRegistry("claims");
    if (!registry) {
        state.SkipWithError("the registry does not open");
        return;
    }
    TProgrammingFacts facts{
        "COM1", "/dev/ttyS0", 12, "desktop", std::vector<uint8_t>(256, 0x5A), "backup.cpg", "run"};
    // Static because the library may call this function several times while it settles on an
    // iteration count, and the claims database lives on between calls. Starting again at 0 would
    // claim serial numbers that are already recorded.
    static int pager = 0;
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
BENCHMARK(BM_PostgresClaimAndSettle)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shared by the serial and address lookups; match is the only difference. Opening the registry
// stays outside the timed loop.
void historyOf(benchmark::State& state, const std::string& match) {
    if (!benchServer().ready()) {
        state.SkipWithError(benchServer().why().c_str());
        return;
    }
    const auto registry = openRegistry("history");
    std::vector<TRegistryRecord> rows;
    for (auto _ : state) {
        // A lookup that finds nothing would be fast and meaningless, so any answer other than five
        // rows ends the benchmark with an error. A registry that did not open is caught here too.
        if (!registry || !registry->history(match, rows).ok() ||
            rows.size() != std::size_t{rowsPerPager}) {
            state.SkipWithError("the history did not answer five rows");
            return;
        }
    }
}

void BM_PostgresHistoryOfOneSerial(benchmark::State& state) {
    historyOf(state, serialOf(12345));
}
BENCHMARK(BM_PostgresHistoryOfOneSerial)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PostgresHistoryOfOneAddress(benchmark::State& state) {
    // The text searched for is 124691, without leading zeros, while the filled rows hold the code
    // padded to nine digits as 000124691.
    historyOf(state, std::to_string(numbersOf(12345).codeB));
}
BENCHMARK(BM_PostgresHistoryOfOneAddress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PostgresCpgHistoryStartToExit(benchmark::State& state) {
    if (!benchServer().ready()) {
        state.SkipWithError(benchServer().why().c_str());
        return;
    }
    TSystemClock clock;
    // The child process learns which database to open from this environment entry.
    const std::string registry = "VORPAGER_REGISTRY=" + benchServer().conninfo("history");
    for (auto _ : state) {
        TChildProcess cpg;
        // The conditions run in order: start the program, wait up to 10 seconds for it to end,
        // then look at its exit code. Each iteration starts a new process, so startup and
        // connecting are part of the time.
        if (!cpg.start(VORPAGER_CPG, {"vorpager-cpg", "history", serialOf(12345)}, false,
                       {registry}) ||
            !cpg.finish(clock, clock.now() + std::chrono::seconds(10)) || cpg.exitCode() != 0) {
            state.SkipWithError("vorpager-cpg history failed");
            return;
        }
        benchmark::DoNotOptimize(cpg.output().size());
    }
}
BENCHMARK(BM_PostgresCpgHistoryStartToExit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
