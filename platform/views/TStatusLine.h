#pragma once

#include "platform/views/TStatusItem.h"
#include "platform/views/TView.h"

// The bottom line: the keys of the definition whose help context range holds the current
// help context, then a hint for that context. The application asks it to update whenever it
// is idle; it redraws (and asks for the hint again) only when the context has changed.
class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, TStatusDef& aDefs);
    ~TStatusLine() override;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // The hint shown after the keys; override to give one per help context. Asked at every
    // drawing; what does not fit is cut off at the right edge.
    virtual const char* hint(ushort aHelpCtx);
    // How many characters of a hint fit after the keys shown now (0 when none does).
    int hintRoom() const;
    void update();

    TStatusItem* items = nullptr;
    TStatusDef* defs;

    static inline const char* hintSeparator = "\xB3 ";

protected:
    void drawSelect(TStatusItem* selected);
    void findItems();
    TStatusItem* itemMouseIsIn(TPoint mouse);

private:
    // The cells the visible keys take, each with a blank on both sides.
    int keysWidth() const;
};
