#pragma once

#include "platform/views/TMenuView.h"

// A pull-down menu: a framed box with one row per entry, the hot key text at the right and
// an arrow for a submenu. It sizes itself from its entries within the bounds it is given.
class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;

private:
    void frameLine(TDrawBuffer& b, int n, ushort cNormal, ushort color);
};
