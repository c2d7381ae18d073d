#include "programmer/codeplug/model/TClockCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The selection in doubles with fmod, sorting ties one way or the other: the code must not
// depend on the order of equal margins.
uint8_t referenceCode(double f, bool tiesByLargerIndex) {
    // At 0 all five margins are equal, so without this the answer would depend on the tie order.
    if (f == 0) {
        return 194;
    }
    const double clocks[] = {806400, 844800, 883200, 921600, 960000};
    const uint8_t codes[] = {20, 74, 22, 194, 24};
    struct R {
        double margin;
        int index;
    };
    std::array<R, 5> r{};
    for (int i = 0; i < 5; ++i) {
        const double rest = std::fmod(f, clocks[i]);
        r[i] = {std::min(rest, clocks[i] - rest) - 50000.0, i};
    }
    if (tiesByLargerIndex) {
        std::reverse(r.begin(), r.end()); // the stable sort then keeps larger indices first
    }
    std::stable_sort(r.begin(), r.end(),
                     [](const R& a, const R& b) { return a.margin > b.margin; });
    int n = 0;
    while (n < 5 && r[n].margin > 0) {
        ++n;
    }
    // With no positive margin, the clock with the largest one is still taken.
    if (n == 0) {
        n = 1;
    }
    // Drops the weakest candidates until one is worth preferring to the leader. At 930000000 the
    // leader is index 4 with 190000; indices 3 and 1 trail by more than 50000 and go, index 0 with
    // 170800 stays, and the lowest index gives code 20.
    while (n > 1) {
        const R& last = r[n - 1];
        if (last.margin >= 50000 && last.index <= r[0].index &&
            r[0].margin - last.margin <= 50000) {
            break;
        }
        --n;
    }
    int best = r[0].index;
    for (int k = 1; k < n; ++k) {
        best = std::min(best, r[k].index);
    }
    return codes[best];
}
} // namespace

TEST(TClockCode, KeepsClearOfTheHarmonics) {
    struct Case {
        int64_t frequency;
        uint8_t code;
    } cases[] = {
        {0, 194},        {929000000, 74}, {930000000, 20}, {929937500, 24},
        {930512500, 74}, {931000000, 20}, {932000000, 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TClockCode::select(c.frequency), c.code) << c.frequency;
    }
}

TEST(TClockCode, MarginsAreTheDistanceToTheNearestHarmonicLessTheGuard) {
    const int64_t at929[] = {-22800, 230000, 76400, -22800, 230000};
    const int64_t at930[] = {170800, 74800, -40400, 55600, 190000};
    for (std::size_t i = 0; i < TClockCode::candidates.size(); ++i) {
        const uint32_t clock = TClockCode::candidates[i].clock;
        EXPECT_EQ(TClockCode::margin(929000000, clock), at929[i]) << i;
        EXPECT_EQ(TClockCode::margin(930000000, clock), at930[i]) << i;
    }
}

// Every frequency of the band, in steps of 10 Hz.
TEST(TClockCode, AgreesWithTheDoubleComputationOverTheWholeBand) {
    int mismatches = 0;
    for (int64_t f = 929000000; f <= 932000000; f += 10) {
        const uint8_t code = TClockCode::select(f);
        const uint8_t a = referenceCode(static_cast<double>(f), false);
        const uint8_t b = referenceCode(static_cast<double>(f), true);
        // The first condition guards the reference itself: both tie orders must agree before its
        // answer counts. Reports stop after five, but counting goes on.
        if (a != b || code != a) {
            if (++mismatches <= 5) {
                ADD_FAILURE() << f << ": " << int(code) << " vs " << int(a) << "/" << int(b);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}
