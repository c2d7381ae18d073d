// A read and a programming against the simulator at the line's pace, beside the least time
// the bytes on the wire and the protocol's nominal pauses allow. The waits must come back
// as soon as their bytes are there (wall time near the bound) and must not spin (CPU time
// a small part of the wall time). A programming is the service's: the write, then the
// read-back that verifies it.
//
// The same read with the protocol trace written and with a progress row drawn shows what
// each costs when it is on; without them the port has no observer and does nothing more.
//
// BM_ProgramWithRegistry is BM_Program with the registry of programmed pagers on (a file in
// the temporary folder): each pager's numbers claimed before the write and settled after it,
// as vorpager-cpg and the programmer do. It must keep BM_Program's target; registry_ms is what
// opening the registry, the claim and the settle cost a programming (budget 5 ms).
#include "programmer/pager/service/THardContact.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/pager/service/TProtocolTrace.h"
#include "programmer/pager/service/TTransferProgress.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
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
double transferBoundMs(bool programming, bool password) {
    return commonBoundMs(password) + (programming ? 512 : 256) * byteMs;
}

enum class Kind {
    read,
    readWithPassword,
    program,
    programWithRegistry,
    readTraced,
    readWithProgress
};

// A programming is verified by reading back: one read more.
double boundMs(Kind kind) {
    switch (kind) {
    case Kind::readWithPassword:
        return transferBoundMs(false, true);
    case Kind::program:
    case Kind::programWithRegistry:
        return transferBoundMs(true, false) + transferBoundMs(false, false);
    default:
        return transferBoundMs(false, false);
    }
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

void transfer(benchmark::State& state, Kind kind) {
    const bool password = kind == Kind::readWithPassword;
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
    ::unsetenv("VORPAGER_TRACE");
    TPagerService service(TPagerService::codeplugSize, EXEC_IMAGE_DIR);
    if (!service.hasExecImage()) {
        state.SkipWithError("no EXEC file");
        return;
    }
    std::string error;
    if (kind == Kind::readTraced && !service.openTrace(dir + "/trace.txt", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A row of the pager window's width formatted at every redraw, as the window draws it.
    TTransferProgress progress;
    std::size_t drawn = 0;
    progress.setRedraw([&] { drawn += progress.row(40).size(); });
    if (kind == Kind::readWithProgress) {
        service.attach(&progress);
    }
    std::unique_ptr<TRegistry> registry;
    TRegistrySettings settings;
    settings.file = dir + "/registry.sqlite";
    settings.identity = {"BENCH", "bench", "pager_bench", "1"};
    TByteBuffer desktop(TPagerService::codeplugSize, 0);
    if (kind == Kind::programWithRegistry) {
        if (service.loadArchive(std::string(EXEC_IMAGE_DIR) + "/Vorpager.ini") != 0) {
            state.SkipWithError("no Vorpager.ini");
            return;
        }
        std::memcpy(desktop.data(), service.data(), desktop.size());
    }
    double registryMs = 0;
    int pager = 0;
    const double simCpuBefore = processCpuMs(sim.pid());
    const double cpuBefore = processCpuMs(::getpid());
    const auto wallBefore = std::chrono::steady_clock::now();
    int failures = 0;
    for (auto _ : state) {
        if (password) {
            service.setPassword("BENCH");
        }
        if (kind == Kind::readWithProgress) {
            progress.start("Reading");
        }
        uint16_t status = 0;
        if (kind == Kind::programWithRegistry) {
            // A new pager each time, its numbers the next of the sequence.
            const std::string serial = "47110" + std::to_string(10000 + pager++);
            // Opened for each pager, as each run of vorpager-cpg opens it.
            auto begin = std::chrono::steady_clock::now();
            TRegistryStatus opened;
            registry = openRegistry(settings, opened);
            if (!registry) {
                state.SkipWithError(opened.cause.c_str());
                return;
            }
            const TClaimResult claim = registry->claimInSequence(serial, desktop);
            registryMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count();
            status = claim.granted() ? 0 : 1;
            if (status == 0) {
                std::memcpy(service.data(), desktop.data(), desktop.size());
                status = service.programPager(0);
            }
            if (status == 0) {
                status = service.verifyPager(0);
            }
            if (claim.granted()) {
                TProgrammingFacts facts;
                facts.port = "COM1";
                facts.image.assign(service.data(), service.data() + service.size());
                begin = std::chrono::steady_clock::now();
                const TOutcome outcome =
                    status == 0 ? TOutcome::programmed() : TOutcome::suspect(status);
                status = registry->settle(claim.claim, outcome, facts).ok() ? status : 1;
                registryMs += std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - begin)
                                  .count();
            }
        } else if (kind == Kind::program) {
            status = service.programPager(0);
            if (status == 0) {
                status = service.verifyPager(0);
            }
        } else {
            status = service.readPager(0);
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
    service.detach(&progress);
    sim.stop();
    std::filesystem::remove_all(dir);
    if (failures > 0) {
        state.SkipWithError("a transfer failed");
        return;
    }
    benchmark::DoNotOptimize(drawn);
    const double bound = boundMs(kind);
    state.counters["bound_ms"] = bound;
    state.counters["target_ms"] = bound * 1.05 + 20;
    std::string label =
        std::string(wall <= bound * 1.05 + 20 ? "wall within target" : "WALL OVER TARGET") +
        (cpu < 0.05 * wall ? ", cpu under 5%" : ", CPU OVER 5%");
    state.counters["sim_cpu_ms"] = benchmark::Counter(simCpu, benchmark::Counter::kAvgIterations);
    if (kind == Kind::programWithRegistry) {
        const double perPager = registryMs / static_cast<double>(state.iterations());
        state.counters["registry_ms"] = perPager;
        label += perPager <= 5 ? ", registry within 5 ms" : ", REGISTRY OVER 5 ms";
    }
    state.SetLabel(label);
}

void BM_Read(benchmark::State& state) {
    transfer(state, Kind::read);
}
void BM_ReadWithPassword(benchmark::State& state) {
    transfer(state, Kind::readWithPassword);
}
void BM_Program(benchmark::State& state) {
    transfer(state, Kind::program);
}
void BM_ProgramWithRegistry(benchmark::State& state) {
    transfer(state, Kind::programWithRegistry);
}
void BM_ReadTraced(benchmark::State& state) {
    transfer(state, Kind::readTraced);
}
void BM_ReadWithProgress(benchmark::State& state) {
    transfer(state, Kind::readWithProgress);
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
BENCHMARK(BM_ProgramWithRegistry)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
BENCHMARK(BM_ReadTraced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
BENCHMARK(BM_ReadWithProgress)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
