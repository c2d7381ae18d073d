#pragma once

#include "platform/views/TView.h"

#include <string>

// The top line of the screen: the program's title, centred, in the "Title Bar" colour of the
// application palette (entry 8). It follows the screen's width.
class TTitleView : public TView {
public:
    static constexpr std::size_t maxLength = 80;

    // The text is copied, at most maxLength characters of it.
    TTitleView(const TRect& bounds, const char* aText);

    void draw() override;
    TPalette& getPalette() const override;

    const std::string& text() const { return text_; }

private:
    std::string text_;
};
