/*
 * A view that paints its whole area with one repeated character, pattern.
 */
#pragma once

#include "platform/views/TView.h"

// The desktop's pattern.
class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char aPattern);

    void draw() override;
    TPalette& getPalette() const override;

    char pattern;
};
