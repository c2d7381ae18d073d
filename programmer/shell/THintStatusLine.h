#pragma once

#include "platform/views/TStatusLine.h"

// The status line with a one-line explanation after its keys, chosen by the help context of
// the focused view (HintTable.h).
class THintStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;

    const char* hint(ushort aHelpCtx) override;
};
