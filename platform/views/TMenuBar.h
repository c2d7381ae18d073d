#pragma once

#include "platform/views/TMenuView.h"

// The menu line. It sees keys before the focused view (pre-process), so its Alt letters and
// hot keys work wherever the application itself receives the key. It owns its menu tree.
class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    TMenuBar(const TRect& bounds, TSubMenu& aMenu);
    ~TMenuBar() override;

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};
