#include "programmer/shell/THintStatusLine.h"

#include "programmer/shell/HintTable.h"

// Every hint is a zero-terminated literal, so its data can be drawn as it is.
const char* THintStatusLine::hint(ushort aHelpCtx) {
    return hintText(aHelpCtx).data();
}
