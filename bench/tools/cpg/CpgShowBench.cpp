// vorpager-cpg show on the default codeplug, from the start of the process to its exit
// (output read from a pipe). Budget: 20 ms.
#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_CpgShowStartToExit(benchmark::State& state) {
    const TSystemClock clock;
    for (auto _ : state) {
        TChildProcess cpg;
        if (!cpg.start(VORPAGER_CPG, {"vorpager-cpg", "show", VORPAGER_RUN_DIR "/Vorpager.ini"},
                       false) ||
            !cpg.finish(clock, clock.now() + std::chrono::seconds(10)) || cpg.exitCode() != 0) {
            state.SkipWithError("vorpager-cpg show failed");
            return;
        }
        benchmark::DoNotOptimize(cpg.output().size());
    }
}
BENCHMARK(BM_CpgShowStartToExit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
