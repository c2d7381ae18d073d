#pragma once

#include "platform/clock/TClock.h"
#include "platform/views/TView.h"

#include <string>

// The time of day at the right end of the menu bar, in the menu bar's colours (it has no
// palette of its own), as ClockText makes it: ' 9:41:07A'. Nine blanks until the first
// update; redrawn only when the text changes, so once a second however often the
// application idles.
class TClockView : public TView {
public:
    TClockView(const TRect& bounds, const TClock& clock);

    void draw() override;
    // Reads the clock; draws the view when the text has changed.
    virtual void update();
    // Milliseconds until the text can change again: the clock's next second.
    int msUntilChange() const { return clock_.msToNextSecond(); }

    const std::string& text() const { return shown_; }

private:
    const TClock& clock_;
    std::string shown_;
    std::string current_;
};
