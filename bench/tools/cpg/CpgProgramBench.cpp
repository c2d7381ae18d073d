// vorpager-cpg program from the start of the process to its exit, against the pager simulator
// without pacing (--fast, a new pager after each one), with the registry off
// (VORPAGER_REGISTRY=off) and on (registry.sqlite beside the copy's backups): what the registry
// adds to a programming of the tool, its opening, the claim and the settle, against a budget
// of 5 ms. Each run programs an archive of its own numbers, made before the timing.
#include "platform/clock/TSystemClock.h"
#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int runs = 30;

// The programs' folder of the benchmark's own: a copy of vorpager-cpg with its EXEC file, so
// that its backups and registry land there; removed at the end.
class TProgramBench {
public:
    TProgramBench() {
        std::string pattern = (fs::temp_directory_path() / "vp-cpg-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        path_ = pattern;
        std::error_code error;
        fs::copy_file(VORPAGER_CPG, path_ / "vorpager-cpg", error);
        fs::copy_file(fs::path(VORPAGER_RUN_DIR) / "vorpager.sys", path_ / "vorpager.sys", error);
        ok_ = !error && makeArchives();
    }
    ~TProgramBench() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    bool ok() const { return ok_; }
    const fs::path& path() const { return path_; }
    fs::path archiveOf(int n) const { return path_ / ("pager" + std::to_string(n) + ".cpg"); }

private:
    // The default codeplug with inventory number and Code A of each run.
    bool makeArchives() const {
        TArchiveFile archive("MERIDOTEX");
        TByteBuffer image(256, 0);
        if (TArchiveImage::read(archive, fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini", image) != 0) {
            return false;
        }
        for (int n = 0; n < runs; ++n) {
            TFieldList fields;
            if (fields.build(&image) != TFieldList::stOk) {
                return false;
            }
            fields.find(fieldId::inventory)->setText(std::to_string(1000000000 + n));
            fields.find(fieldId::codeA)->setText(std::to_string(1000000 + 8 * n));
            fields.storeAll(image);
            if (TArchiveImage::write(archive, archiveOf(n), image, 16) != 0) {
                return false;
            }
        }
        return true;
    }

    fs::path path_;
    bool ok_ = false;
};

void programming(benchmark::State& state, bool registry) {
    TProgramBench bench;
    if (!bench.ok()) {
        state.SkipWithError("the bench folder could not be made");
        return;
    }
    TSimulatorProcess sim;
    if (!sim.start(PAGERSIM_PATH,
                   {"--fast", "--fresh-pagers", "--serial", "4711000000", "--link",
                    (bench.path() / "COM1").string(), "--store",
                    (bench.path() / "pager.cpg").string()},
                   20s)) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    const std::vector<std::string> environment = {
        "VORPAGER_COM1=" + (bench.path() / "COM1").string(),
        std::string("VORPAGER_REGISTRY=") + (registry ? "" : "off"), "VORPAGER_STATION=BENCH"};
    const TSystemClock clock;
    int n = 0;
    for (auto _ : state) {
        TChildProcess cpg;
        if (!cpg.start((bench.path() / "vorpager-cpg").string(),
                       {"vorpager-cpg", "program", "--quiet", bench.archiveOf(n++).string()}, false,
                       environment) ||
            !cpg.finish(clock, clock.now() + 30s) || cpg.exitCode() != 0) {
            state.SkipWithError(("vorpager-cpg program failed: " + cpg.errors()).c_str());
            return;
        }
    }
    if (registry && !fs::exists(bench.path() / "registry.sqlite")) {
        state.SkipWithError("no registry was written");
    }
}

void BM_CpgProgramRegistryOff(benchmark::State& state) {
    programming(state, false);
}
void BM_CpgProgramRegistryOn(benchmark::State& state) {
    programming(state, true);
}

} // namespace

BENCHMARK(BM_CpgProgramRegistryOff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(runs);
BENCHMARK(BM_CpgProgramRegistryOn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(runs);
