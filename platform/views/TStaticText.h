#pragma once

#include "platform/views/TView.h"

#include <string>
#include <string_view>

// Text that wraps at word boundaries. A byte 3 at the start of a line centres that line and
// the lines it wraps into; a line feed ends a line (and the centring).
class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, const char* aText);

    void draw() override;
    TPalette& getPalette() const override;
    // Copies the text (at most 255 characters and a terminator) into s.
    virtual void getText(char* s);
    // How many rows the text takes when it wraps in `width` columns (of its first 255
    // characters, as draw() shows them).
    static int rowCount(std::string_view text, int width);

    std::string text;

protected:
    TStaticText(const TStaticText& other) = default;
    // The drawing of draw(), for a text that a subclass produces itself.
    void drawText(const char* s, int length);
};
