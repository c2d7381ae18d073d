#pragma once

#include "platform/views/TView.h"

class TInputLine;
class THistoryWindow;

// The small arrow beside an input line. A click, or Down while the line has the focus, opens
// the list of earlier texts of its history id; the chosen one goes into the line. The line's
// text is recorded when it loses the focus and when a button is pressed (cmRecordHistory).
class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
    virtual void recordHistory(const char* s);

    TInputLine* link;
    ushort historyId;

    static inline const char* icon = "\xDE~\x19~\xDD";
};
