#pragma once

#include "platform/views/ViewTypes.h"

// Standard commands. Commands 0 to 255 can be disabled through the command set; higher ones
// are always enabled.
enum : ushort {
    cmValid = 0,
    cmQuit = 1,
    cmError = 2,
    cmMenu = 3,
    cmClose = 4,
    cmZoom = 5,
    cmResize = 6,
    cmNext = 7,
    cmPrev = 8,
    cmHelp = 9,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,

    // Broadcasts.
    cmReceivedFocus = 50,
    cmReleasedFocus = 51,
    cmCommandSetChanged = 52,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmSelectWindowNum = 55,
    cmListItemSelected = 56,
    cmRecordHistory = 60,
    cmGrabDefault = 61,
    cmReleaseDefault = 62,

    // Broadcasts among the colour selection views (TColorGroupList, TColorItemList,
    // TColorSelector, TColorDisplay) and their dialog; the info field carries the number.
    cmColorForegroundChanged = 71, // a selector chose foreground colour info (0 to 15)
    cmColorBackgroundChanged = 72, // a selector chose background colour info (0 to 7)
    cmColorSet = 73,               // the display shows attribute info: the selectors follow
    cmNewColorItem = 74,           // the group list focused group info (a TColorGroup*)
    cmNewColorIndex = 75,          // the item list focused an item of palette entry info
    cmSaveColorIndex = 76,         // the item list focused item number info of its group
};
