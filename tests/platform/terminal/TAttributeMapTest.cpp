#include "platform/terminal/TAttributeMap.h"

#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

namespace {

TEST(TAttributeMap, RedAndBlueSwapPlaces) {
    // BIOS: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey, +8 bright.
    // ANSI: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white, +8 bright.
    const int ansiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(TAttributeMap::toAnsi(c), ansiOf[c]) << "BIOS colour " << c;
    }
}

struct MapCase {
    uint8_t attr;
    int colors;
    TCellStyle style;
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << "attribute 0x" << std::hex << int(c.attr) << std::dec << " with " << c.colors
        << " colours";
}

class TAttributeMapCases : public testing::TestWithParam<MapCase> {};

TEST_P(TAttributeMapCases, Maps) {
    const MapCase& c = GetParam();
    const TCellStyle got = TAttributeMap::map(c.attr, c.colors);
    EXPECT_EQ(got.fg, c.style.fg);
    EXPECT_EQ(got.bg, c.style.bg);
    EXPECT_EQ(got.bold, c.style.bold);
    EXPECT_EQ(got.reverse, c.style.reverse);
    EXPECT_EQ(got.underline, c.style.underline);
}

// {fg, bg, bold, reverse, underline}
INSTANTIATE_TEST_SUITE_P(
    Colours, TAttributeMapCases,
    testing::Values(
        // Sixteen colours and more: every attribute as it is.
        MapCase{0x1F, 16, {15, 4, false, false, false}},  // white on blue
        MapCase{0x4E, 256, {11, 1, false, false, false}}, // yellow on red
        MapCase{0x70, 16, {0, 7, false, false, false}},   // black on grey
        MapCase{0xF1, 16, {4, 15, false, false, false}},  // blue on bright white
        MapCase{0x3C, 88, {9, 6, false, false, false}},   // bright red on cyan
        // Eight colours: the bright foreground as bold, the bright background lost.
        MapCase{0x1F, 8, {7, 4, true, false, false}}, MapCase{0x4E, 8, {3, 1, true, false, false}},
        MapCase{0x17, 8, {7, 4, false, false, false}},
        MapCase{0xF1, 8, {4, 7, false, false, false}},
        // Monochrome: the monochrome adapter's forms on default colours.
        MapCase{0x07, 1, {-1, -1, false, false, false}},
        MapCase{0x0F, 1, {-1, -1, true, false, false}},
        MapCase{0x70, 1, {-1, -1, false, true, false}},
        MapCase{0x78, 1, {-1, -1, true, true, false}},
        MapCase{0x01, 1, {-1, -1, false, false, true}},
        MapCase{0x09, 1, {-1, -1, true, false, true}},
        MapCase{0x71, 1, {-1, -1, false, true, false}}),
    [](const testing::TestParamInfo<MapCase>& info) {
        static const char digits[] = "0123456789ABCDEF";
        return std::string("Attribute") + digits[info.param.attr >> 4] +
               digits[info.param.attr & 15] + "With" + std::to_string(info.param.colors) +
               "Colours";
    });

} // namespace
