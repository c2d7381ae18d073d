#pragma once

#include "platform/views/TWindow.h"

class THistoryViewer;

// The window that shows a history list under its input line.
class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, ushort historyId);

    TPalette& getPalette() const override;
    // The chosen text, at most 255 characters and a terminator.
    virtual void getSelection(char* dest);
    virtual THistoryViewer* initViewer(TRect r, TWindow* win, ushort historyId);

    THistoryViewer* viewer = nullptr;
};
