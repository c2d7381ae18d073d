#include "programmer/shell/THintStatusLine.h"

#include "programmer/shell/HintTable.h"

THintStatusLine::THintStatusLine(const TRect& bounds, TStatusDef& aDefs, THintLookup lookup)
    : TStatusLine(bounds, aDefs), lookup_(lookup != nullptr ? lookup : &hintText) {}

// Every hint is a zero-terminated literal, so its data can be drawn as it is.
const char* THintStatusLine::hint(ushort aHelpCtx) {
    return lookup_(aHelpCtx).data();
}
