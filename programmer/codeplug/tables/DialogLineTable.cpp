#include "programmer/codeplug/tables/OptionTables.h"

// The controls of the option windows: group, kind, ax, ay, bx, by, field id, label, n and
// the fields of the kind (item texts, masked and filter, the picture, or the rest of the
// line for the address code displays).
const char* const optionDialogLines[] = {
    // One line, split only to fit the page.
    ("1000,1,3,3,32,11,3005,S~t~andard,8,Memory Cleanup,Out of Range Indicator,Beep on Bad "
     "Data,Invert Data,Custom Display,Download Password,OTA Programming,PRC Character Set"),
    "1000,3,40,3,53,4,3015,Pager ~P~assword,10,1,1",
    "1000,3,40,6,55,7,3014,Display ~E~ntry,12,0,5",
    "1001,1,3,3,18,4,3018,~T~ime,1,Enabled",
    "1001,1,3,6,24,8,3019,Ti~m~e Options,2,Time Stamping,Date Enabled",
    "1001,2,3,10,18,12,3023,Time ~F~ormat,2,12 Hour,24 Hour",
    "1001,1,31,3,55,5,3021,~P~age Display Format,2,Show Slot Number,Show Source",
    "1001,2,31,7,45,9,3025,~D~ate Format,2,MM-DD,DD-MM",
    "1002,1,3,3,21,4,3027,~C~ompletely Silent,1,Enabled",
    "1002,1,3,6,29,9,3030,C~h~aracteristics,3,Low Cell in Silent,Reminder Alert,Alert Menu",
    "1002,2,3,11,20,16,3038,~P~leasing Alert,5,Beep Tone,Arpeggio,Ring,Astral,Ding Dong",
    "1002,1,35,3,50,4,3028,~E~scalert,1,Enabled",
    "1002,2,35,6,56,9,3033,Page Alert ~D~uration,3,2 Seconds,8 Seconds,16 Seconds",
    "1002,2,35,11,50,13,3036,Silent ~M~ode,2,Chirp,Vibrate",
    "1003,6,3,3,13,4,3065,~~Serial Number,10",
    "1003,3,3,6,16,7,3043,~I~nventory,10,0,1",
    "1003,4,3,9,15,10,3044,~F~requency,9,999.99999",
    "1003,2,3,12,12,16,3045,~P~hase,4,A,B,C,D",
    "1003,3,20,3,32,4,3053,Code ~A~,9,0,3",
    "1003,3,20,8,26,9,3054,~~Frame,3,0,3",
    "1003,3,20,11,24,12,3057,~~Battery Cycle,1,0,3",
    "1003,1,20,14,35,15,3064,Se~c~ond Address,1,Enabled",
    "1003,3,39,3,51,4,3058,Code ~B~,9,0,3",
    "1003,3,39,8,45,9,3059,~~Frame,3,0,3",
    "1003,3,39,11,43,12,3062,~~Battery Cycle,1,0,3",
    "1003,2,39,14,56,16,3060,~T~ype,2,Individual,Group",
    "1003,8,39,5,53,6,3072,~~,14,8,3058,3059,3045,3062,3060,3053,3054,3071",
    "1003,7,20,5,34,6,3071,~~,14,5,3053,3054,3045,3057,3060",
    "1004,2,3,3,25,7,3049,~P~owerup Search Time,4,1 minute,2 minutes,3 minutes,4 minutes",
    "1004,3,3,9,8,10,3063,~T~imeout for Reacquisition,2,0,3",
    "",
};
