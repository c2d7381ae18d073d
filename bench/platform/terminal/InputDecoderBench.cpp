/*
 * Measures how fast a terminal input decoder turns raw bytes into events. Each iteration feeds one
 * prepared buffer in a single call to a new decoder, then drains its events.
 */
#include "platform/terminal/TInputDecoder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// What a busy session sends: typing, function keys with modifiers, arrows, mouse drags.
std::string mixedInput() {
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
        bytes += "hello world\r";
        // The literal breaks before "f" because f is a hex digit and would otherwise be read as
        // part of the \x1b escape.
        bytes += "\x1b[15;2~\x1bOP\x1b[1;5R\x1b[A\x1b[B\x1b[6~\x1b"
                 "f";
        bytes += "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m";
        bytes += "\xc3\xa9";
    }
    return bytes;
}

void BM_DecodeMixedInput(benchmark::State& state) {
    const std::string input = mixedInput();
    const auto* data = reinterpret_cast<const uint8_t*>(input.data());
    uint64_t now = 0;
    size_t events = 0;
    for (auto _ : state) {
        TInputDecoder decoder;
        decoder.feed(data, input.size(), ++now);
        InputEvent ev;
        while (decoder.next(ev, now)) {
            ++events;
        }
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_DecodeMixedInput);

} // namespace
