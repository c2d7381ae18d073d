#pragma once

#include "platform/views/TButton.h"

// A button that carries a help context, so that the status line explains it while it has the
// focus. Otherwise it is a plain button.
class TContextButton : public TButton {
public:
    TContextButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags,
                   ushort aHelpCtx);
};
