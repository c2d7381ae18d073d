#pragma once

#include <cstdint>

class TOptionDialog;
class TOptionHost;
struct TEvent;

// The application's side of the option windows: the one owner of the Options menu commands,
// opening the windows, putting a codeplug on the desktop, closing them all, the check for
// unsaved window data, and the transfers between a window and the field list. The
// application owns one, and hands it its events before its own dispatch:
//
//     void TProgrammerApp::handleEvent(TEvent& event) {
//         optionWindows_.handleEvent(event);   // Options menu, window broadcasts, queries
//         ...                                  // the application's own commands
//         TApplication::handleEvent(event);
//     }
//
// A window's command is disabled exactly while the window is open.
class TOptionWindows {
public:
    // Until a codeplug is on the desktop no window may open: every window's command starts
    // disabled, as if it were open, and putCodeplugOnDesktop enables them.
    explicit TOptionWindows(TOptionHost& host);

    // Takes cmAllOptions (openAll) and cmStandardOptions to cmTerminalOptions (the window of
    // the command, unless it is open already), and the broadcasts cmOK, cmSaveOptions,
    // cmClose (from an option window), and answers cmGetGroupTable and cmGetFieldList
    // (answerTableQuery); clears what it takes, except cmClose.
    void handleEvent(TEvent& event);

    // Opens the window of the group, filled from the field list, and disables its command
    // (also when the window could not be made: the platform or outOfMemory has said so).
    TOptionDialog* open(uint16_t group);
    // After New, Load or Read: enables Save, Print and Program, closes every option window
    // without storing and opens Address, Alert, Standard and Time and Date (on top).
    void putCodeplugOnDesktop();
    // Opens, in the order Address, Alert, Standard, Time and Date, those not open yet.
    void openAll();
    // Closes every open option window without storing its values.
    void closeAll();
    // Before Save and Program: true to go on. With unsaved changes in an open window,
    // message 36 asks; Continue saves every changed window, Abort answers false.
    bool desktopDataSaved();

    // The window's open dialog, or nullptr: asks the desktop with the group number.
    TOptionDialog* find(uint16_t group);
    // Field list to window, which is redrawn.
    void load(TOptionDialog& window);
    // Window to field list, one error box per corrected value in control order, then every
    // field into the image.
    void store(TOptionDialog& window);

private:
    // The open option window that `info` points to, or nullptr.
    TOptionDialog* windowAt(void* info);

    TOptionHost& host_;
};
