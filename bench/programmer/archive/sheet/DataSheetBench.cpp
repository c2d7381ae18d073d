// buildSheet of the default codeplug: every row's control copied, loaded and asked for its
// text. Budget: 200 µs.
#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/archive/sheet/TDataSheet.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/controls/TFieldControlFactory.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void BM_BuildSheetOfTheDefaultCodeplug(benchmark::State& state) {
    // The buffer must be filled from the file before the fields are built on it, and it is
    // declared before them so that it outlives the pointer they are given.
    TByteBuffer image(256, 0xFF);
    TArchiveFile archive("MERIDOTEX");
    if (TArchiveImage::read(archive, VORPAGER_RUN_DIR "/Vorpager.ini", image) != 0) {
        state.SkipWithError("no default codeplug");
        return;
    }
    TFieldList fields;
    fields.build(&image);
    TOptionGroups groups;
    groups.build(TFieldControlFactory::instance());
    TDataSheet sheet;
    // Allocated once outside the loop, so an iteration pays for clearing the text but not for
    // allocating it.
    std::vector<char> text(TSheetPrinter::textSize, '\0');
    for (auto _ : state) {
        // Each pass starts from zeroed text, so nothing from the pass before is left in it.
        std::memset(text.data(), 0, text.size());
        benchmark::DoNotOptimize(sheet.buildSheet(text, groups, fields));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildSheetOfTheDefaultCodeplug)->Unit(benchmark::kMicrosecond);

} // namespace
