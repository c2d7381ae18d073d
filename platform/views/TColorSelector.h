#pragma once

#include "platform/views/TView.h"

// A grid of colour swatches, four to a row, each three cells wide: the 16 foreground colours
// (csForeground, four rows) or the 8 background colours (csBackground, two rows). The chosen
// one carries a mark in its middle. The arrows move the choice (Left and Right through the
// colours in order, Up and Down by a row, each wrapping round), a click or a drag chooses the
// swatch under the mouse (released outside the grid: the colour before the press). Every
// change is broadcast to the owner as cmColorForegroundChanged or cmColorBackgroundChanged
// with the colour; cmColorSet (an attribute byte) sets the choice from its foreground or
// background nibble without a broadcast.
class TColorSelector : public TView {
public:
    enum ColorSel { csBackground = 0, csForeground = 1 };

    static constexpr char icon = '\xDB';   // a full block
    static constexpr char marker = '\x08'; // an inverse bullet

    TColorSelector(const TRect& bounds, ColorSel aSelType);

    void draw() override;
    void handleEvent(TEvent& event) override;

    // 16 or 8.
    int colorCount() const { return selType == csForeground ? 16 : 8; }

    uchar color = 0;
    ColorSel selType;

private:
    void colorChanged();
    // The colour after an arrow key, or -1 for any other key.
    int colorAfterKey(ushort keyCode) const;
};
