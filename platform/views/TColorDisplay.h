#pragma once

#include "platform/views/TView.h"

#include <string>

// A sample of the colour being edited: its text, repeated across every row, in the attribute
// byte it points at (a palette entry of the dialog's). The selectors' cmColorForegroundChanged
// and cmColorBackgroundChanged change that byte's nibble; setColor points it at another byte
// and broadcasts cmColorSet with its value, so that the selectors show it.
class TColorDisplay : public TView {
public:
    TColorDisplay(const TRect& bounds, const char* aText);

    void draw() override;
    void handleEvent(TEvent& event) override;
    // The byte must outlive the display or be replaced by the next setColor.
    virtual void setColor(uchar* aColor);

    // Null until setColor: the display then shows the framework's error colour.
    uchar* color = nullptr;
    std::string text;
};
