// A directory of many entries: reading it into the file list, and searching it as the user
// types.
#include "platform/views/TFileList.h"
#include "platform/views/TFileMask.h"
#include "platform/views/TMemoryFileSystem.h"
#include "platform/views/TScrollBar.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// n entries: one in ten a directory, the rest files of which half match "*.CPG", named so
// that they arrive in no particular order.
std::unique_ptr<TMemoryFileSystem> bigDirectory(int n) {
    auto fs = std::make_unique<TMemoryFileSystem>();
    for (int i = 0; i < n; ++i) {
        char name[32];
        unsigned scrambled = (static_cast<unsigned>(i) * 2654435761u) % 1000003u;
        if (i % 10 == 0) {
            std::snprintf(name, sizeof name, "/big/Dir%07u", scrambled);
            fs->addDirectory(name);
        } else {
            std::snprintf(name, sizeof name, "/big/file%07u.%s", scrambled,
                          i % 2 == 0 ? "cpg" : "txt");
            fs->addFile(name, static_cast<std::uint64_t>(i));
        }
    }
    return fs;
}

void BM_ReadDirectory(benchmark::State& state) {
    auto fs = bigDirectory(static_cast<int>(state.range(0)));
    TScrollBar bar(TRect(0, 8, 31, 9));
    TFileList list(TRect(0, 0, 31, 8), &bar);
    TFileMask mask("*.CPG");
    for (auto _ : state) {
        list.readDirectory(*fs, "/big", mask);
        benchmark::DoNotOptimize(list.range);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadDirectory)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_IncrementalSearch(benchmark::State& state) {
    auto fs = bigDirectory(static_cast<int>(state.range(0)));
    TScrollBar bar(TRect(0, 8, 31, 9));
    TFileList list(TRect(0, 0, 31, 8), &bar);
    list.readDirectory(*fs, "/big", TFileMask("*.CPG"));
    const char* prefixes[] = {"f", "file5", "file99", "D", "Dir3", "zzz"};
    for (auto _ : state) {
        for (const char* p : prefixes) {
            benchmark::DoNotOptimize(list.list().search(p, TFileCollection::Group::any));
        }
    }
}
BENCHMARK(BM_IncrementalSearch)->Arg(10000)->Arg(50000);

} // namespace
