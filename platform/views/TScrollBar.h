#pragma once

#include "platform/views/TView.h"

// A horizontal (one row high) or vertical (one column wide) scroll bar with arrows, page
// areas and an indicator. A change of value is broadcast to the owner as cmScrollBarChanged,
// a click as cmScrollBarClicked.
class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void scrollDraw();
    virtual int scrollStep(int part);
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax);
    void setStep(int aPgStep, int aArStep);
    void setValue(int aValue);
    void drawPos(int pos);
    int getPos();
    int getSize();

    int value = 0;
    char chars[5];
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

private:
    int getPartCode(TPoint mouse, const TRect& extent, int p, int s);
};
