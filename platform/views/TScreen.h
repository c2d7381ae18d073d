#pragma once

#include "platform/views/ViewTypes.h"

// What the application knows of the screen it runs on: the size the views are laid out for
// and a PC-style video mode derived from the number of colours the terminal shows.
class TScreen {
public:
    enum : ushort {
        smBW80 = 0x0002,
        smCO80 = 0x0003,
        smMono = 0x0007,
    };
    static inline ushort screenMode = smCO80;
    static inline int screenWidth = 80;
    static inline int screenHeight = 25;
};
