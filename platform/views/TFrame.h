#pragma once

#include "platform/views/TView.h"

// A window's border: the title, the window number, the close and zoom icons and the resize
// corner. Passive windows get a single line, the active one a double line, and a window being
// dragged a single line in the icon colour.
class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;

    static inline const char* closeIcon = "[~\xFE~]";
    static inline const char* zoomIcon = "[~\x18~]";
    static inline const char* unZoomIcon = "[~\x12~]";
    static inline const char* dragIcon = "~\xC4\xD9~";

private:
    void frameLine(TDrawBuffer& b, int row, bool doubleLine, uchar color);
    void dragWindow(TEvent& event, uchar mode);
};
