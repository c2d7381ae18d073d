#include "programmer/codeplug/model/TClockCode.h"

#include <algorithm>

int64_t TClockCode::margin(int64_t frequency, uint32_t clock) {
    // Frequencies are whole numbers of Hz, so integers give the same margins as doubles.
    const int64_t r = frequency % clock;
    return std::min<int64_t>(r, clock - r) - guard;
}

uint8_t TClockCode::select(int64_t frequency) {
    if (frequency == 0) {
        return noFrequencyCode;
    }
    if (frequency < 0) {
        frequency = -frequency; // the band check keeps these out; stay defined all the same
    }
    struct TRecord {
        int64_t margin;
        std::size_t index;
    };
    std::array<TRecord, candidates.size()> records{};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        records[i] = {margin(frequency, candidates[i].clock), i};
    }
    std::sort(records.begin(), records.end(),
              [](const TRecord& a, const TRecord& b) { return a.margin > b.margin; });

    std::size_t n = 0;
    while (n < records.size() && records[n].margin > 0) {
        ++n;
    }
    n = std::max<std::size_t>(n, 1);
    // Drop the weakest of the good clocks until the weakest left is both clearly good and
    // close enough to the best; a smaller index is preferred over a slightly larger margin.
    while (n > 1) {
        const TRecord& last = records[n - 1];
        if (last.margin >= guard && last.index <= records[0].index &&
            records[0].margin - last.margin <= guard) {
            break;
        }
        --n;
    }
    std::size_t best = records[0].index;
    for (std::size_t k = 1; k < n; ++k) {
        best = std::min(best, records[k].index);
    }
    return candidates[best].code;
}
