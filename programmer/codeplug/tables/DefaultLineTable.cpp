#include "programmer/codeplug/tables/OptionTables.h"

// While a trigger item is in the given state its targets hold fixed values and are hidden:
// group, trigger item, trigger control, state, then pairs of target control and text
// ("#n" is the cluster word n).
const char* const optionDefaultLines[] = {
    "1000,3009,3005,0,3014,------------",
    "1001,3018,3018,0,3019,#0,3023,#0",
    "1001,3019,3019,0,3021,#0",
    "1001,3020,3019,0,3025,#0",
    "1002,3027,3027,1,3028,#0,3030,#2,3033,#1,3036,#1,3038,#1",
    "1003,3064,3064,0,3058,0000002,3059,0,3060,#0,3062,4,3072,0",
    "",
};
