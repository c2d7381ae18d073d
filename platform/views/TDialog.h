#pragma once

#include "platform/views/TWindow.h"

// A gray window for controls. Esc asks for cmCancel, Enter broadcasts cmDefault (which the
// default button answers), and while modal cmOK, cmCancel, cmYes and cmNo end it.
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, const char* aTitle);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    bool valid(ushort command) override;
};
