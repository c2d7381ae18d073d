/*
 * Checks clockText against a table of times and their nine-character texts, then against fields
 * outside a day's range.
 */
#include "programmer/shell/data/ClockText.h"

#include <gtest/gtest.h>

namespace {

std::tm timeOfDay(int hour, int minute, int second) {
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so the date is 11 June 2024.
    time.tm_year = 124;
    time.tm_mon = 5;
    time.tm_mday = 11;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

struct Reading {
    int hour, minute, second;
    const char* shown;
};

// Hours 0 and 12 both read 12, one-digit hours get a leading blank, and second 60, a leap second
// in std::tm, still shows.
const Reading readings[] = {
    {0, 5, 33, "12:05:33A"}, {0, 0, 0, "12:00:00A"},    {9, 41, 7, " 9:41:07A"},
    {1, 0, 0, " 1:00:00A"},  {10, 0, 0, "10:00:00A"},   {11, 59, 59, "11:59:59A"},
    {12, 0, 0, "12:00:00P"}, {12, 59, 59, "12:59:59P"}, {13, 15, 0, " 1:15:00P"},
    {21, 7, 9, " 9:07:09P"}, {23, 59, 59, "11:59:59P"}, {23, 59, 60, "11:59:60P"},
};

} // namespace

TEST(ClockTextTest, ShowsTwelveHourTimeWithAOrP) {
    for (const Reading& reading : readings) {
        EXPECT_EQ(clockText(timeOfDay(reading.hour, reading.minute, reading.second)), reading.shown)
            << reading.hour << ":" << reading.minute << ":" << reading.second;
    }
}

TEST(ClockTextTest, FieldsThatAreNoTimeOfDayShowBlanks) {
    // Each has one field just past its limit: second 61 blanks the text, though 60 does not.
    for (const std::tm& bad :
         {timeOfDay(24, 0, 0), timeOfDay(-1, 0, 0), timeOfDay(12, 60, 0), timeOfDay(12, 0, 61)}) {
        EXPECT_EQ(clockText(bad), "         ");
    }
}
