// A read and a programming against the simulator at the line's pace, beside the least time
// the bytes on the wire and the protocol's nominal pauses allow. The waits must come back
// as soon as their bytes are there (wall time near the bound) and must not spin (CPU time
// a small part of the wall time).
#include "programmer/pager/THardContact.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr double byteMs = 10.0 / 9600 * 1000;   // 10 bits a byte at 9600 bit/s
constexpr double wakeUpMs = 10.0 / 2400 * 1000; // the wake-up byte at 2400 bit/s
constexpr double identificationPauseMs = 100;
constexpr double passwordPauseMs = 100;

// Wake-up byte and its echo, the first identification byte, the pause before the rest is
// read (the other 24 bytes arrive inside it), the frame's echo, the EXEC image's echo.
double commonBoundMs(bool password) {
    return wakeUpMs + byteMs + identificationPauseMs + (password ? passwordPauseMs : 0) +
           7 * byteMs + 256 * byteMs;
}

// Then the codeplug (read), or its echo and the confirmation (write).
double boundMs(bool programming, bool password) {
    return commonBoundMs(password) + (programming ? 512 : 256) * byteMs;
}

double processCpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14 || i == 15) { // utime, stime
            ticks += std::stod(field);
        }
    }
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void transfer(benchmark::State& state, bool programming, bool password) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("pager-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {"--link", dir + "/COM1", "--store", dir + "/pager.cpg"};
    if (password) {
        args.insert(args.end(), {"--password", "BENCH", "--retries", "100"});
    }
    TSimulatorProcess sim;
    if (!sim.start(PAGERSIM_PATH, args, 20s)) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    ::setenv("VORPAGER_COM1", (dir + "/COM1").c_str(), 1);
    THardContact contact(TByteBuffer(256, 0));
    TByteBuffer codeplug(256, 0);
    codeplug[0] = ',';
    const double simCpuBefore = processCpuMs(sim.pid());
    const double cpuBefore = processCpuMs(::getpid());
    const auto wallBefore = std::chrono::steady_clock::now();
    int failures = 0;
    for (auto _ : state) {
        if (password) {
            contact.setPassword("BENCH");
        }
        uint16_t status = contact.open("COM1", 3);
        if (status == 0) {
            status = programming ? contact.write(codeplug, 256) : contact.read(codeplug, 256);
            while (contact.close() == TPort::stBusy) {
            }
        }
        failures += status != 0;
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore)
            .count() /
        static_cast<double>(state.iterations());
    const double cpu =
        (processCpuMs(::getpid()) - cpuBefore) / static_cast<double>(state.iterations());
    const double simCpu = processCpuMs(sim.pid()) - simCpuBefore;
    sim.stop();
    std::filesystem::remove_all(dir);
    if (failures > 0) {
        state.SkipWithError("a transfer failed");
        return;
    }
    const double bound = boundMs(programming, password);
    state.counters["bound_ms"] = bound;
    state.counters["target_ms"] = bound * 1.05 + 20;
    state.SetLabel(
        std::string(wall <= bound * 1.05 + 20 ? "wall within target" : "WALL OVER TARGET") +
        (cpu < 0.05 * wall ? ", cpu under 5%" : ", CPU OVER 5%"));
    state.counters["sim_cpu_ms"] = benchmark::Counter(simCpu, benchmark::Counter::kAvgIterations);
}

void BM_Read(benchmark::State& state) {
    transfer(state, false, false);
}
void BM_ReadWithPassword(benchmark::State& state) {
    transfer(state, false, true);
}
void BM_Program(benchmark::State& state) {
    transfer(state, true, false);
}

} // namespace

BENCHMARK(BM_Read)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
BENCHMARK(BM_ReadWithPassword)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
BENCHMARK(BM_Program)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
