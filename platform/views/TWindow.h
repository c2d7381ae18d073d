#pragma once

#include "platform/views/TGroup.h"

#include <string>

class TFrame;
class TScrollBar;

// A movable, resizable, closable group with a frame, a title and an optional number. While
// selected it is active and enables the window commands cmNext, cmPrev, cmResize, cmClose
// and cmZoom (as its flags allow).
class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, const char* aTitle, short aNumber);
    // A window deleted while inserted leaves its owner as a closed one would.
    ~TWindow() override;

    virtual void close();
    TPalette& getPalette() const override;
    virtual const char* getTitle(short maxSize);
    void handleEvent(TEvent& event) override;
    static TFrame* initFrame(TRect r);
    void setState(ushort aState, bool enable) override;
    void sizeLimits(TPoint& min, TPoint& max) override;
    TScrollBar* standardScrollBar(ushort aOptions);
    virtual void zoom();
    void shutDown() override;

    uchar flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    short number;
    short palette = wpBlueWindow;
    TFrame* frame = nullptr;
    std::string title;

    static inline TPoint minWinSize{16, 6};
};
