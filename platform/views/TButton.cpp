/*
 * Draws a push button with a shadow and turns clicks, keys and broadcasts into its command. Mouse,
 * keyboard and the default broadcast all end in press, which either broadcasts the command to the
 * owner or queues it as a command event. Which button is the default moves by broadcasts: one that
 * gains the focus grabs the role, and the one built with bfDefault gives it up until it is
 * released.
 */
#include "platform/views/TButton.h"

#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TGroup.h"
#include "platform/views/ViewHelpers.h"

#include <cctype>

TButton::TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds), title(aTitle != nullptr ? aTitle : ""), command(aCommand),
      flags(static_cast<uchar>(aFlags)), amDefault((aFlags & bfDefault) != 0) {
    // Pre- and post-processing let the button see keys while another view has the focus, which its
    // shortcut depends on.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!commandEnabled(aCommand)) {
        state |= sfDisabled;
    }
}

TPalette& TButton::getPalette() const {
    static TPalette palette(cpButton, sizeof(cpButton) - 1);
    return palette;
}

void TButton::draw() {
    drawState(false);
}

// s is the last column and i the first column of the face. With s 9, i 1 and a title 2 cells long,
// l is (9 - 2 - 1) / 2 = 3, so the text starts at column 4; a title too long to centre starts at l
// = 1.
void TButton::drawTitle(TDrawBuffer& b, int s, int i, ushort cButton, bool down) {
    int l;
    if ((flags & bfLeftJust) != 0) {
        l = 1;
    } else {
        l = (s - static_cast<int>(cstrlen(title.c_str())) - 1) / 2;
        if (l < 1) {
            l = 1;
        }
    }
    b.moveCStr(i + l, title.c_str(), cButton);
    if (showMarkers && !down) {
        int scOff;
        if ((state & sfSelected) != 0) {
            scOff = 0;
        } else if (amDefault) {
            scOff = 2;
        } else {
            scOff = 4;
        }
        b.putChar(0, markerChars[scOff]);
        b.putChar(s, markerChars[scOff + 1]);
    }
}

void TButton::drawState(bool down) {
    ushort cButton;
    if ((state & sfDisabled) != 0) {
        cButton = getColor(0x0404);
    } else {
        // The low byte colours the text and the high byte the shortcut. Selected and default
        // colours show only while the button is active.
        cButton = getColor(0x0501);
        if ((state & sfActive) != 0) {
            if ((state & sfSelected) != 0) {
                cButton = getColor(0x0703);
            } else if (amDefault) {
                cButton = getColor(0x0602);
            }
        }
    }
    auto cShadow = static_cast<uchar>(getColor(8));
    int s = size.x - 1;
    // The bottom row is shadow, so the title is centred on the rows above it: row 0 for a height
    // of 2 or 3, row 1 for 4.
    int t = size.y / 2 - 1;
    char ch = ' ';
    TDrawBuffer b;
    for (int y = 0; y <= size.y - 2; ++y) {
        b.moveChar(0, ' ', static_cast<uchar>(cButton), size.x);
        b.putAttribute(0, cShadow);
        int i;
        // Pressed, the face moves one column right: it covers columns 2 to s instead of 1 to s -
        // 1, and the title moves with it.
        if (down) {
            b.putAttribute(1, cShadow);
            ch = ' ';
            i = 2;
        } else {
            b.putAttribute(s, cShadow);
            if (showMarkers) {
                ch = ' ';
            } else {
                b.putChar(s, shadows[y == 0 ? 0 : 1]);
                ch = shadows[2];
            }
            i = 1;
        }
        if (y == t && !title.empty()) {
            drawTitle(b, s, i, cButton, down);
        }
        if (showMarkers && !down) {
            b.putChar(1, markers[0]);
            b.putChar(s - 1, markers[1]);
        }
        writeLine(0, y, size.x, 1, b);
    }
    b.moveChar(0, ' ', cShadow, 2);
    b.moveChar(2, ch, cShadow, s - 1);
    writeLine(0, size.y - 1, size.x, 1, b);
}

void TButton::handleEvent(TEvent& event) {
    TRect clickRect = getExtent();
    clickRect.a.x++;
    clickRect.b.x--;
    clickRect.b.y--;

    if (event.what == evMouseDown) {
        TPoint mouse = makeLocal(event.mouse.where);
        if (!clickRect.contains(mouse)) {
            // A press on the shadow or the side columns is cleared before the base class can act
            // on it.
            clearEvent(event);
        }
    }
    TView::handleEvent(event);

    char c = hotKey(title.c_str());
    switch (event.what) {
    case evMouseDown:
        if ((state & sfDisabled) == 0) {
            // The pressed face reaches one column further right, so tracking accepts that column
            // too.
            clickRect.b.x++;
            bool down = false;
            do {
                TPoint mouse = makeLocal(event.mouse.where);
                // Redraws only when the pointer crosses the edge. Letting go outside leaves down
                // false, and nothing is pressed.
                if (down != clickRect.contains(mouse)) {
                    down = !down;
                    drawState(down);
                }
            } while (mouseEvent(event, evMouseMove));
            if (down) {
                press();
                drawState(false);
            }
        }
        clearEvent(event);
        break;
    case evKeyDown:
        // Alt with the shortcut works in whichever phase the key arrives, the bare letter only in
        // post-processing, after the focused view had its chance, and space only with the focus.
        if ((c != 0 && event.keyDown.keyCode == getAltCode(c)) ||
            (owner->phase == phPostProcess && c != 0 &&
             std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(c)) ||
            ((state & sfFocused) != 0 && event.keyDown.charScan.charCode == ' ')) {
            press();
            clearEvent(event);
        }
        break;
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            if (amDefault && (state & sfDisabled) == 0) {
                press();
                clearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if ((flags & bfDefault) != 0) {
                amDefault = event.message.command == cmReleaseDefault;
                drawView();
            }
            break;
        case cmCommandSetChanged: {
            bool disabled = (state & sfDisabled) != 0;
            // Equal values mean the state is out of date: disabled although the command is
            // enabled, or the reverse.
            if (disabled == commandEnabled(command)) {
                setState(sfDisabled, !commandEnabled(command));
                drawView();
            }
            break;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void TButton::makeDefault(bool enable) {
    // A button built with bfDefault has no need to grab the role; it follows the broadcasts of the
    // others instead.
    if ((flags & bfDefault) == 0) {
        message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
        amDefault = enable;
        drawView();
    }
}

void TButton::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if ((aState & (sfSelected | sfActive)) != 0) {
        drawView();
    }
    if ((aState & sfFocused) != 0) {
        makeDefault(enable);
    }
}

void TButton::press() {
    // Goes out before the command, so that input lines can record their text before anything acts
    // on it.
    message(owner, evBroadcast, cmRecordHistory, nullptr);
    if ((flags & bfBroadcast) != 0) {
        message(owner, evBroadcast, command, this);
    } else {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = this;
        putEvent(e);
    }
}
