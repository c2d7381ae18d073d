#pragma once

#include "platform/terminal/InputDriver.h"
#include "platform/terminal/ScreenDriver.h"

#include <string>
#include <vector>

// The probe's test pattern: the 256 glyphs of the code page, the 16 x 16 attribute grid, box
// frames and shades, and a status line that names the last event. Draws into its own cell
// grid and hands the driver only the cells that changed.
class TProbeScreen {
public:
    TProbeScreen(ScreenDriver& screen, std::string title);

    // The text of the last event on the bottom row ("#3 key=3F00 shift=00").
    void showEvent(const InputEvent& event);
    void showNote(const std::string& note);
    // Draws at the driver's current size and sends what changed.
    void draw();

    static std::string describe(const InputEvent& event);

private:
    void put(int x, int y, const std::string& bytes, uint8_t attr);
    void compose();

    ScreenDriver& screen_;
    std::string title_;
    std::string status_ = "no event yet";
    std::string note_;
    int eventCount_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<ScreenCell> cells_, shown_;
    bool shownValid_ = false;
};
