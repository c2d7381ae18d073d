#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"

#include "tools/instruments/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {
TByteBuffer randomImage() {
    TByteBuffer image(256, 0);
    std::mt19937 random(11);
    for (int i = 0; i < 256; ++i) {
        image[static_cast<uint16_t>(i)] = static_cast<uint8_t>(random());
    }
    return image;
}

// Allocations per iteration, counted since the benchmark switched counting on.
void reportAllocations(benchmark::State& state) {
    setAllocationCounting(false);
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount()),
                                                       benchmark::Counter::kAvgIterations);
}

// Parsing the field map and the link lines into a loaded list.
void BM_Build(benchmark::State& state) {
    const TByteBuffer image = randomImage();
    setAllocationCounting(true);
    for (auto _ : state) {
        TFieldList list;
        benchmark::DoNotOptimize(list.build(&image));
    }
    reportAllocations(state);
}
BENCHMARK(BM_Build);

void BM_LoadAllStoreAll(benchmark::State& state) {
    TByteBuffer image = randomImage();
    TFieldList list;
    list.build(&image);
    setAllocationCounting(true);
    for (auto _ : state) {
        list.loadAll(image);
        list.storeAll(image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    reportAllocations(state);
}
BENCHMARK(BM_LoadAllStoreAll);

// Every field out to a record place and back, as one window transfer of all groups.
void BM_GetSetAll(benchmark::State& state) {
    TByteBuffer image = randomImage();
    TFieldList list;
    list.build(&image);
    setAllocationCounting(true);
    for (auto _ : state) {
        for (const auto& field : list) {
            char place[16] = {};
            field->get(place, sizeof place);
            field->set(place, sizeof place);
        }
        benchmark::ClobberMemory();
    }
    reportAllocations(state);
}
BENCHMARK(BM_GetSetAll);
} // namespace
