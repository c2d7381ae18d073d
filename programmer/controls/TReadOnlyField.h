#pragma once

#include "programmer/controls/TDynamicText.h"

// A text that takes part in a window's data record like an input line but cannot be edited,
// drawn in the "Read only" colour. Its record is exactly `length` bytes, the buffer as it
// is, without a terminator.
//
// Query mode (sfDefault set around the call): setData copies the `length` buffer
// characters into rec and puts a zero after them, so rec must hold length + 1 bytes.
class TReadOnlyField : public TDynamicText {
public:
    TReadOnlyField(const TRect& bounds, ushort aLength, ushort aHelpCtx)
        : TDynamicText(bounds, aLength, aHelpCtx) {}
    TReadOnlyField(const TReadOnlyField& other) = default;

    ushort dataSize() override { return length(); }
    void getData(void* rec) override;
    // Loads the buffer; the window redraws the view.
    void setData(void* rec) override;
    TPalette& getPalette() const override;
};
