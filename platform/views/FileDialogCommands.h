#pragma once

#include "platform/views/ViewTypes.h"

// The file dialog's option flags: which buttons it has besides Cancel, and whether it
// leaves the directory unread until the caller sets its data.
enum : ushort {
    fdOKButton = 0x0001,
    fdOpenButton = 0x0002,
    fdReplaceButton = 0x0004,
    fdClearButton = 0x0008,
    fdHelpButton = 0x0010,
    fdNoLoadDir = 0x0100,
};

// The file dialog's commands, above 255 so that no command set can disable them and clear
// of the program's own numbers.
enum : ushort {
    cmFileOpen = 800,    // accept the name (the Open and OK buttons)
    cmFileReplace = 801, // accept the name to replace a file
    cmFileClear = 802,   // the Clear button
    cmFileInit = 803,    // valid() while a mask from setData is applied: the list keeps no focus

    // Broadcasts from the file list to the other parts of the dialog. The info pointer is the
    // entry (a const TFileEntry*), or null when the list is empty.
    cmFileFocused = 804,
    cmFileDoubleClicked = 805,
};
