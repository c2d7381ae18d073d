#pragma once

#include "platform/views/TStaticText.h"

// The caption of another view. It lights up while that view has the focus; a click or its hot
// letter (Alt and the letter anywhere, the plain letter in post-process) focuses that view.
class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, const char* aText, TView* aLink);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;

    TView* link;
    bool light = false;

private:
    void focusLink(TEvent& event);
};
