#pragma once

#include <string>

// Where an option window stands on the 80 by 25 screen: centred on the desktop, which
// takes rows 2 to 23, below the title and the menu bar. Window coordinates count from the
// window's top left corner, as the dialog lines give them.
struct TWindowPlace {
    std::string title;
    int width = 0;
    int height = 0;

    int x() const { return (80 - width) / 2; }
    int y() const { return 2 + (22 - height) / 2; }
};

inline const TWindowPlace standardWindow{"Standard Options", 59, 16};
inline const TWindowPlace timeDateWindow{"Time and Date Options", 59, 14};
inline const TWindowPlace alertWindow{"Alert Options", 59, 18};
inline const TWindowPlace addressWindow{"ZYRA(tm) Address Options", 59, 20};
inline const TWindowPlace terminalWindow{"ZYRA(tm) Terminal Options", 36, 14};
