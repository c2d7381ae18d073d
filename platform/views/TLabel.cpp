/*
 * Draws a caption and passes the focus on to the view it is linked to, by mouse click or hot
 * letter. Focus broadcasts make it compare light with the link's focused state and redraw on a
 * change. The link may be null; the label is then plain text that still consumes its clicks and
 * hot keys.
 */
#include "platform/views/TLabel.h"

#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TGroup.h"
#include "platform/views/ViewHelpers.h"

#include <cctype>

TLabel::TLabel(const TRect& bounds, const char* aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink) {
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette& TLabel::getPalette() const {
    static TPalette palette(cpLabel, sizeof(cpLabel) - 1);
    return palette;
}

void TLabel::draw() {
    ushort color;
    int scOff;
    if (light) {
        color = getColor(0x0402);
        scOff = 0;
    } else {
        color = getColor(0x0301);
        scOff = 4;
    }
    TDrawBuffer b;
    // The cast keeps the low byte of the colour pair for the fill; moveCStr gets both.
    b.moveChar(0, ' ', static_cast<uchar>(color), size.x);
    b.moveCStr(1, text.c_str(), color);
    if (showMarkers) {
        b.putChar(0, markerChars[scOff]);
    }
    writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event) {
    if (link != nullptr && (link->options & ofSelectable) != 0 && (link->state & sfDisabled) == 0) {
        link->focus();
    }
    // The event is used up even when the link is disabled or can't be selected.
    clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (event.what == evKeyDown) {
        char c = hotKey(text.c_str());
        // Without the test for 0, a key with no character would match a caption without a hot
        // letter. The plain letter counts only in post-process, after the focused view had its
        // chance, so an input line can take it as text.
        if (c != 0 &&
            (getAltCode(c) == event.keyDown.keyCode ||
             (owner->phase == phPostProcess &&
              std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(c)))) {
            focusLink(event);
        }
    } else if (event.what == evBroadcast && link != nullptr &&
               (event.message.command == cmReceivedFocus ||
                event.message.command == cmReleasedFocus)) {
        bool lit = (link->state & sfFocused) != 0;
        if (lit != light) {
            light = lit;
            drawView();
        }
    }
}
