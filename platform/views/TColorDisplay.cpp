/*
 * Paints a text sample in the attribute byte that color points at and rewrites that byte in place
 * when a broadcast brings a new foreground or background. The byte is shared with the caller of
 * setColor, so an edit changes the caller's data at once. While color is null there is nothing to
 * edit, and handleEvent drops the broadcasts.
 */
#include "platform/views/TColorDisplay.h"

#include "platform/views/Commands.h"
#include "platform/views/TGroup.h"

#include <cstdint>

TColorDisplay::TColorDisplay(const TRect& bounds, const char* aText)
    : TView(bounds), text(aText != nullptr ? aText : "") {
    eventMask |= evBroadcast;
}

void TColorDisplay::draw() {
    const uchar attr = color != nullptr ? *color : errorAttr;
    TDrawBuffer b;
    for (int x = 0; x < size.x; ++x) {
        b.putChar(x, text.empty() ? ' ' : text[static_cast<std::size_t>(x) % text.size()]);
        // Black on black too: the sample shows what the entry holds.
        b.putAttribute(x, attr);
    }
    writeLine(0, 0, size.x, size.y, b);
}

void TColorDisplay::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what != evBroadcast || color == nullptr) {
        return;
    }
    const auto value = static_cast<uchar>(reinterpret_cast<std::uintptr_t>(event.message.infoPtr));
    switch (event.message.command) {
    case cmColorForegroundChanged:
        *color = static_cast<uchar>((*color & 0xF0) | (value & 0x0F));
        drawView();
        break;
    // The value moves up a nibble before it is merged: background 2 on 0x1E gives 0x0E | 0x20 =
    // 0x2E.
    case cmColorBackgroundChanged:
        *color = static_cast<uchar>((*color & 0x0F) | ((value << 4) & 0xF0));
        drawView();
        break;
    default:
        break;
    }
}

void TColorDisplay::setColor(uchar* aColor) {
    color = aColor;
    // A null pointer has no value to announce, so only the sample is redrawn.
    if (color != nullptr) {
        message(owner, evBroadcast, cmColorSet,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(*color)));
    }
    drawView();
}
