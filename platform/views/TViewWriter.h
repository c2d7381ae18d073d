#pragma once

#include "platform/terminal/ScreenDriver.h"

class TView;

// Puts a view's cells on the screen: clips them at every level of the owner chain against
// the owner's clip rectangle and the visible views in front, darkens the cells that lie in
// the shadow of a view in front, and writes what is left into the application's screen.
class TViewWriter {
public:
    // (x, y) and the count are in the view's own coordinates.
    static void write(TView* view, int x, int y, int count, const ScreenCell* cells);
    // True when the cell (x, y) of the view is not covered by any view in front of it.
    static bool cellVisible(TView* view, int x, int y);
};
