#include "programmer/archive/sheet/SheetBreakPoint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::size_t none = std::string::npos;

struct BreakCase {
    const char* what;
    std::string value;
    std::ptrdiff_t limit;
    std::size_t expected;
};

const std::string allEight =
    "Memory Cleanup / Out of Range Indicator / Beep on Bad Data / Invert Data / Custom Display / "
    "Download Password / OTA Programming / PRC Character Set / ";

class SheetBreakPointTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(SheetBreakPointTest, BreaksWhereTheSheetNeedsIt) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(sheetBreakPoint(c.value, c.limit), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetBreakPointTest,
    ::testing::Values(
        // The slash after Beep on Bad Data (index 59) is the last one within 61 characters:
        // the break comes right after it, so the continuation starts with the blank.
        BreakCase{"all eight Standard options", allEight, 61, 60},
        // Slashes at 3, 8 and 13; a limit of 8 holds the characters 0 to 7.
        BreakCase{"a slash exactly at the limit is not within it", "ab / cd / ef / ", 8, 4},
        BreakCase{"the last slash within the limit", "ab / cd / ef / ", 9, 9},
        // Every slash within the limit: after the last one but one, the last item moves on.
        BreakCase{"every slash within the limit",
                  "Memory Cleanup / Out of Range Indicator / Beep on Bad Data / ", 61, 41},
        BreakCase{"every slash within, one character over", "ab / cd / ef / ", 14, 9},
        BreakCase{"a single item is not broken", "Memory Cleanup / ", 17, none},
        BreakCase{"a text without a slash is not broken", "0123456789", 5, none},
        // No slash within the limit but one after it: the search never moves on from the
        // second character.
        BreakCase{"the first slash beyond the limit", "abcdefgh / ij / ", 4, 1},
        BreakCase{"a lone slash exactly at the limit is beyond it", "ab / cd", 3, 1},
        BreakCase{"a slash as the first character does not count", "/abc/def/", 6, 5}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
