#include "programmer/shell/views/THintStatusLine.h"

#include "programmer/shell/data/HintTable.h"

THintStatusLine::THintStatusLine(const TRect& bounds, TStatusDef& aDefs, THintLookup lookup)
    : TStatusLine(bounds, aDefs), lookup_(lookup != nullptr ? lookup : &hintText) {}

// Every hint is a zero-terminated literal, so its data can be drawn as it is.
const char* THintStatusLine::hint(ushort aHelpCtx) {
    return lookup_(aHelpCtx).data();
}
