#pragma once

// The standard palettes. Each string maps a view's colour indices 1..n to its owner's.
// sizeof(cpX) - 1 is the number of entries.

// Application palettes, entries 1 to 63: 1 desktop background; 2-7 menus and status line
// (normal, disabled, shortcut, selected, selected disabled, selected shortcut); 8-15 blue
// windows; 16-23 cyan windows; 24-31 gray windows; 32-63 gray dialogs.
#define cpAppColor                                                                                 \
    "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x00"                                 \
    "\x37\x3F\x3A\x13\x13\x3E\x21\x00\x70\x7F\x7A\x13\x13\x70\x7F\x00"                             \
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"                             \
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x00\x00"

#define cpAppBlackWhite                                                                            \
    "\x70\x70\x78\x7F\x07\x07\x0F\x07\x0F\x07\x70\x70\x07\x70\x00"                                 \
    "\x07\x0F\x07\x70\x70\x07\x70\x00\x70\x7F\x7F\x70\x07\x70\x07\x00"                             \
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"                             \
    "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x00\x00"

#define cpAppMonochrome                                                                            \
    "\x70\x07\x07\x0F\x70\x70\x70\x07\x0F\x07\x70\x70\x07\x70\x00"                                 \
    "\x07\x0F\x07\x70\x70\x07\x70\x00\x70\x70\x70\x07\x07\x70\x07\x00"                             \
    "\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07"                             \
    "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x00\x00"

// Desktop background: 1 background.
#define cpBackground "\x01"

// Frame: 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons.
#define cpFrame "\x01\x01\x02\x02\x03"

// Windows: 1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page, 5 scroll bar
// controls, 6 scroller normal text, 7 scroller selected text, 8 reserved.
#define cpBlueWindow "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
#define cpCyanWindow "\x10\x11\x12\x13\x14\x15\x16\x17"
#define cpGrayWindow "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"

// Dialog: 1-3 frame (passive, active, icons), 4-5 scroll bar (page, controls), 6 static text,
// 7-9 label (normal, selected, shortcut), 10-15 button (normal, default, selected, disabled,
// shortcut, shadow), 16-18 cluster (normal, selected, shortcut), 19-21 input line (normal,
// selected, arrows), 22-23 history (arrow, sides), 24-25 history window (page, controls),
// 26-29 list viewer (normal, focused, selected, divider), 30 information pane, 31-32 reserved.
#define cpGrayDialog                                                                               \
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"                             \
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F"
#define cpDialog cpGrayDialog

// Button: 1 normal text, 2 default text, 3 selected text, 4 disabled text, 5 normal shortcut,
// 6 default shortcut, 7 selected shortcut, 8 shadow.
#define cpButton "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F"

// Static text: 1 text.
#define cpStaticText "\x06"

// Label: 1 normal text, 2 selected text, 3 normal shortcut, 4 selected shortcut.
#define cpLabel "\x07\x08\x09\x09"

// Input line: 1 passive, 2 active, 3 selected, 4 arrows.
#define cpInputLine "\x13\x13\x14\x15"

// Cluster: 1 normal text, 2 selected text, 3 normal shortcut, 4 selected shortcut.
#define cpCluster "\x10\x11\x12\x12"

// Scroll bar: 1 page, 2 arrows, 3 indicator.
#define cpScrollBar "\x04\x05\x05"

// Scroller: 1 normal, 2 highlight.
#define cpScroller "\x06\x07"

// List viewer: 1 active, 2 inactive, 3 focused, 4 selected, 5 divider.
#define cpListViewer "\x1A\x1A\x1B\x1C\x1D"

// Menus and status line: 1 normal text, 2 disabled text, 3 shortcut text, 4 normal selection,
// 5 disabled selection, 6 shortcut selection.
#define cpMenuView "\x02\x03\x04\x05\x06\x07"
#define cpStatusLine "\x02\x03\x04\x05\x06\x07"

// History: the icon (1 arrow, 2 sides), its window and its list.
#define cpHistory "\x16\x17"
#define cpHistoryWindow "\x13\x13\x15\x18\x17\x13\x14"
#define cpHistoryViewer "\x06\x06\x07\x06\x06"
