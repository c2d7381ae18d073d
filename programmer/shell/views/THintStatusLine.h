#pragma once

#include "platform/views/TStatusLine.h"

#include <string_view>

// The status line with a one-line explanation after its keys, chosen by the help context of
// the focused view from a hint table: the programmer's (HintTable.h) unless another is
// given (the installer has its own).
class THintStatusLine : public TStatusLine {
public:
    // A hint table: the zero-terminated hint of a help context, the empty text for none.
    using THintLookup = std::string_view (*)(unsigned helpCtx);

    THintStatusLine(const TRect& bounds, TStatusDef& aDefs, THintLookup lookup = nullptr);

    const char* hint(ushort aHelpCtx) override;

private:
    THintLookup lookup_;
};
