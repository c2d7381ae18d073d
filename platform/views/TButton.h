#pragma once

#include "platform/views/TView.h"

#include <string>

// A push button with a ~hot~ letter and a shadow. Pressed by a click, Space while focused,
// Enter while it is the default button (a focused button becomes the default one), its hot
// letter in post-process, or Alt and its letter. A press puts its command as an event, or
// broadcasts it to the owner with bfBroadcast. It is disabled while its command is.
class TButton : public TView {
public:
    TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);

    void draw() override;
    void drawState(bool down);
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void makeDefault(bool enable);
    virtual void press();
    void setState(ushort aState, bool enable) override;

    std::string title;
    ushort command;
    uchar flags;
    bool amDefault;

    static inline const char* shadows = "\xDC\xDB\xDF";
    static inline const char* markers = "[]";

private:
    void drawTitle(TDrawBuffer& b, int s, int i, ushort cButton, bool down);
};
