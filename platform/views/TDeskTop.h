#pragma once

#include "platform/views/TGroup.h"

class TBackground;

// The area between the menu bar and the status line where windows live. cmNext brings the
// window behind to the front, cmPrev sends the front window to the back. When the terminal
// shrinks, a window that would reach past the desktop is moved back into it as far as it fits.
class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    void changeBounds(const TRect& bounds) override;
    void handleEvent(TEvent& event) override;
    static TBackground* initBackground(TRect r);
    void shutDown() override;

    TBackground* background = nullptr;
    static inline char defaultBkgrnd = '\xB0';
};
