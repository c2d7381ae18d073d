#pragma once

#include "platform/views/TListViewer.h"

// The list inside a history window: Enter or a double click chooses, Esc cancels.
class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   ushort aHistoryId);

    TPalette& getPalette() const override;
    void getText(char* dest, int item, int maxLen) override;
    void handleEvent(TEvent& event) override;
    int historyWidth();

    ushort historyId;
};
