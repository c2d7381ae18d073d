#include "programmer/shell/views/TContextButton.h"

TContextButton::TContextButton(const TRect& bounds, const char* aTitle, ushort aCommand,
                               ushort aFlags, ushort aHelpCtx)
    : TButton(bounds, aTitle, aCommand, aFlags) {
    helpCtx = aHelpCtx;
}
