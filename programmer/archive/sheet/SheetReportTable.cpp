#include "programmer/archive/sheet/SheetReportTable.h"

const TReportRow sheetReportTable[] = {
    {1003, 0, "\r\n\r\n   ZYRA(tm) ADDRESS OPTIONS"},
    {1003, 3065, nullptr}, // Serial Number
    {1003, 3043, nullptr}, // Inventory
    {1003, 3044, nullptr}, // Frequency
    {1003, 3045, nullptr}, // Phase
    {1003, 3053, nullptr}, // Code A
    {1003, 3054, nullptr}, // Frame
    {1003, 3057, nullptr}, // Battery Cycle
    {1003, 3064, nullptr}, // Second Address
    {1003, 3058, nullptr}, // Code B
    {1003, 3059, nullptr}, // Frame
    {1003, 3062, nullptr}, // Battery Cycle
    {1003, 3060, nullptr}, // Type
    {1002, 0, "\r\n\r\n   ALERT OPTIONS"},
    {1002, 3027, nullptr}, // Completely Silent
    {1002, 3030, nullptr}, // Characteristics
    {1002, 3033, nullptr}, // Page Alert Duration
    {1002, 3028, nullptr}, // Escalert
    {1002, 3036, nullptr}, // Silent Mode
    {1002, 3038, nullptr}, // Pleasing Alert
    {1000, 0, "\r\n\r\n   STANDARD OPTIONS"},
    {1000, 3005, nullptr}, // Standard
    {1000, 3014, nullptr}, // Display Entry
    {1001, 0, "\r\n\r\n   TIME/DATE OPTIONS"},
    {1001, 3018, nullptr}, // Time
    {1001, 3019, nullptr}, // Time Options
    {1001, 3021, nullptr}, // Page Display Format
    {1001, 3023, nullptr}, // Time Format
    {1001, 3025, nullptr}, // Date Format
    {1004, 0, "\r\n\r\n   ZYRA(tm) TERMINAL OPTIONS"},
    {1004, 3049, nullptr}, // Powerup Search Time
    {1004, 3063, nullptr}, // Timeout for Reacquisition
    {0, 0, nullptr},
};
