#pragma once

#include "platform/views/TLabel.h"

// The label above an option control. A text that begins with "~~" has no shortcut letter;
// a label linked to no view (a prototype) reacts to nothing.
class TFieldLabel : public TLabel {
public:
    TFieldLabel(const TRect& bounds, const char* aText, TView* aLink, ushort aHelpCtx);

    void handleEvent(TEvent& event) override;

    bool hasShortcut() const;
};
