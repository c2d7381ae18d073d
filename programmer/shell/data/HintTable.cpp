#include "programmer/shell/data/HintTable.h"

#include <array>

namespace {

// The table in the order of its ranges: 4 drag hints, 45 menu and button hints from 1000,
// 25 dialog hints from 2000 and 66 option field hints from 3000. Bytes 18 19 1B 1A are the
// four arrows of the PC character set, 11 C4 D9 the Enter key symbol.
constexpr std::array<std::string_view, 140> hints = {
    /* 0 */ "",
    /* 1 */ "Drag the title bar to move window",
    /* 2 */ "\x18\x19\x1B\x1A Move  Shift-\x18\x19\x1B\x1A Resize  \x11\xC4\xD9 Done",
    /* 3 */ "Drag the window corner to resize window",
    /* 1000 */ "\x18\x19\x1B\x1A Move single  Page-Up/Page-Down Scroll",
    /* 1001 */ "\x18\x19\x1B\x1A Move single  Page-Up/Page-Down Scroll",
    /* 1002 */ "File retrieval, archival and configuration setup ",
    /* 1003 */ "Pager personality options",
    /* 1004 */ "Read/Write to the pager via hard-contact interface",
    /* 1005 */ "Window positional commands",
    /* 1006 */ "Create a default pager personality",
    /* 1007 */ "Load a pager personality archive from disk",
    /* 1008 */ "Save or archive the current pager personality to disk",
    /* 1009 */ "Output the pager personality report to the printer",
    /* 1010 */ "Programmer configuration functions",
    /* 1011 */ "Setup up the programmer configuration",
    /* 1012 */ "Setup up the programmer color configuration",
    /* 1013 */ "Delete a pager personality archive from the disk",
    /* 1014 */ "",
    /* 1015 */ "Lock the programmer desktop",
    /* 1016 */ "Programmer version and copyright information",
    /* 1017 */ "Exit the programmer",
    /* 1018 */ "Open all option windows on the desktop (excluding Terminal)",
    /* 1019 */ "Modify the pager's standard options",
    /* 1020 */ "Modify the pager's time and date options",
    /* 1021 */ "Modify the pager's alert options",
    /* 1022 */ "Modify the pager's frequency and protocol information",
    /* 1023 */ "Modify the pager's parameters specific to terminal settings",
    /* 1024 */ "",
    /* 1025 */ "Read a pager via the hard-contact interface",
    /* 1026 */ "Program a pager via the hard-contact interface",
    /* 1027 */ "Program a pager via the hard-contact interface, sequentially",
    /* 1028 */ "",
    /* 1029 */ "",
    /* 1030 */ "Change the position and/or size of the active window (KEYBOARD Only)",
    /* 1031 */ "Enlarge or restore the size of the active window",
    /* 1032 */ "Make the next window active",
    /* 1033 */ "Make the previous window active",
    /* 1034 */ "Close the active window",
    /* 1035 */ "Close and accept the settings in this dialog box",
    /* 1036 */ "Close this dialog box, without accepting the settings",
    /* 1037 */ "Accept the settings in this box, but do not exit",
    /* 1038 */ "Press Ok to exit this dialog box",
    /* 1039 */ "Press to Continue or Retry operation",
    /* 1040 */ "Press to Abort or Cancel operation",
    /* 1041 */ "Press to acknowledge and accept conditions of message",
    /* 1042 */ "Press to acknowledge but reject conditions of message",
    /* 1043 */ "",
    /* 1044 */ "",
    /* 2000 */ "",
    /* 2001 */ "Enter directory path and file-name or file-name mask (i.e. *.S19)",
    /* 2002 */ "Type for incremental search: lower for files, upper for directories",
    /* 2003 */ "Press to accept codeplug filename to load",
    /* 2004 */ "Press to accept codeplug filename to save",
    /* 2005 */ "Press to accept codeplug filename to delete",
    /* 2006 */ "Press to cancel file operation",
    /* 2007 */ "Enter password protection for the programmer (up to 10 chars)",
    /* 2008 */ "Activate RS232 communications port 1 for pager interface",
    /* 2009 */ "Activate RS232 communications port 2 for pager interface",
    /* 2010 */ "Activate RS232 communications port 3 for pager interface",
    /* 2011 */ "Activate RS232 communications port 4 for pager interface",
    /* 2012 */ "Activate Printer port 1 for pager personality report output",
    /* 2013 */ "Activate Printer port 2 for pager personality report output",
    /* 2014 */ "Enable sound within the programmer",
    /* 2015 */ "Please enter the programmer password and press <Enter>",
    /* 2016 */ "Choose general color group to modify",
    /* 2017 */ "Choose specific item in color group to modify",
    /* 2018 */ "Set the foreground color for selected item",
    /* 2019 */ "Set the background color for selected item",
    /* 2020 */ "Reset to the default color palette",
    /* 2021 */ "Please enter the pager download password and press <Enter>",
    /* 2022 */ "",
    /* 2023 */ "",
    /* 2024 */ "",
    /* 3000 */ "",
    /* 3001 */ "",
    /* 3002 */ "",
    /* 3003 */ "",
    /* 3004 */ "",
    /* 3005 */ "Clear read and unlocked pages after the pager is powered off",
    /* 3006 */ "Display OUTOFRANGE prompt if an out of range condition exists",
    /* 3007 */ "Display ERROR prompt upon detection of a bad received message",
    /* 3008 */ "Enable inverting of incoming message data",
    /* 3009 */ "Enable the custom display prompt in the pager on powerup",
    /* 3010 */ "Enable hard-contact password protection within the pager",
    /* 3011 */ "Enable over-the-air programming of the pager",
    /* 3012 */ "Enable People's Republic of China numeric character set (China Only)",
    /* 3013 */ "",
    /* 3014 */ "Enter the pager custom display entry prompt (Numeric, Dash and Space)",
    /* 3015 */ "Enter the pager password (Alphanumeric)",
    /* 3016 */ "",
    /* 3017 */ "",
    /* 3018 */ "Enable time keeping, and the SET TIME and SET ALERT menus in pager",
    /* 3019 */ "Enable time stamping of incoming messages",
    /* 3020 */ "Enable date and and the SET DATE menu in pager",
    /* 3021 */ "Display the message slot number on the pager display",
    /* 3022 */ "Display the source of the page (message) on the pager display",
    /* 3023 */ "Set the time format to standard 12 hour (0-12hr AM or PM)",
    /* 3024 */ "Set the time format to military 24 hour (0-23hr)",
    /* 3025 */ "Set the date format to US style (Month-Day)",
    /* 3026 */ "Set the date format to International style (Day-Month)",
    /* 3027 */ "Disable all audio alerts in the pager",
    /* 3028 */ "Enable the escalert feature on page alerts",
    /* 3029 */ "",
    /* 3030 */ "Enable audible low cell alert in silent mode",
    /* 3031 */ "Enable reminder alert on unread messages",
    /* 3032 */ "Enable page alert menu, SET ALERT, for alert selection in the pager",
    /* 3033 */ "Set paging alert duration to 2 seconds",
    /* 3034 */ "Set paging alert duration to 8 seconds",
    /* 3035 */ "Set paging alert duration to 16 seconds",
    /* 3036 */ "Set silent mode alert to chirp only",
    /* 3037 */ "Set silent mode alert to vibrate only",
    /* 3038 */ "Set the default alert to a beep tone on a received page",
    /* 3039 */ "Set the default alert to arpeggio style on a received page",
    /* 3040 */ "Set the default alert to ring style on a received page",
    /* 3041 */ "Set the default alert to astral style on a received page",
    /* 3042 */ "Set the default alert to ding dong style on a received page",
    /* 3043 */ "Enter a personalized pager identification (Alphanumeric)",
    /* 3044 */ "Enter the frequency of the pager receiver (Numeric - 999.99999)",
    /* 3045 */ "Set ZYRA(tm) receive phase to A",
    /* 3046 */ "Set ZYRA(tm) receive phase to B",
    /* 3047 */ "Set ZYRA(tm) receive phase to C",
    /* 3048 */ "Set ZYRA(tm) receive phase to D",
    /* 3049 */ "Set power-up ZYRA(tm) search time to 1 minute",
    /* 3050 */ "Set power-up ZYRA(tm) search time to 2 minute",
    /* 3051 */ "Set power-up ZYRA(tm) search time to 3 minute",
    /* 3052 */ "Set power-up ZYRA(tm) search time to 4 minute",
    /* 3053 */ "Enter the pager Code A (Numeric - see HELP for valid ranges)",
    /* 3054 */ "Enter the pager default frame for Code A (Numeric, 0-127)",
    /* 3055 */ "",
    /* 3056 */ "",
    /* 3057 */ "Enter the battery cycle for Code A (Numeric, 0-7)",
    /* 3058 */ "Enter the pager Code B (Numeric - see HELP for valid ranges)",
    /* 3059 */ "Enter the pager default frame for Code B (Numeric, 0-127)",
    /* 3060 */ "Set code type for Code B to individual",
    /* 3061 */ "Set code type for Code B to group",
    /* 3062 */ "Enter the battery cycle for Code B (Numeric, 0-7)",
    /* 3063 */ "Enter timeout period for ZYRA(tm) reacquisition (Numeric, 6-60 min)",
    /* 3064 */ "Activate the second code in the pager",
    /* 3065 */ "Pager serial number (Read Only)",
};

struct Range {
    unsigned first;
    unsigned last;  // the last context with an entry
    unsigned entry; // the table entry of `first`
};

constexpr Range ranges[] = {
    {0, 3, 0},
    {1000, 1044, 4},
    {2000, 2024, 49},
    {3000, 3065, 74},
};

// The ranges lie back to back in the table and end exactly at its end, so no context can
// reach past it.
constexpr bool rangesCoverTheTable() {
    unsigned next = 0;
    for (const Range& range : ranges) {
        if (range.entry != next) {
            return false;
        }
        next += range.last - range.first + 1;
    }
    return next == hints.size();
}
static_assert(rangesCoverTheTable());

constexpr unsigned firstDialogExit = 4000;
constexpr std::string_view dialogExitHint = "Exit this Dialog Box";

} // namespace

std::string_view hintText(unsigned helpCtx) {
    if (helpCtx >= firstDialogExit) {
        return dialogExitHint;
    }
    for (const Range& range : ranges) {
        if (helpCtx >= range.first && helpCtx <= range.last) {
            return hints[range.entry + (helpCtx - range.first)];
        }
    }
    return "";
}
