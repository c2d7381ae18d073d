/*
 * Runs a group of views as a framed window that can be moved, zoomed and closed. Events go to the
 * subviews through TGroup first, and the window acts only on what they leave uncleared. Gaining or
 * losing the selection switches the window commands in the shared command set. Both close() and
 * shutDown() drop the frame pointer before the teardown goes on, because setState would otherwise
 * still use it.
 */
#include "platform/views/TWindow.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TFrame.h"
#include "platform/views/TScrollBar.h"

TWindow::TWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber),
      title(aTitle != nullptr ? aTitle : "") {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // Called during construction, this runs TWindow's own initFrame even when a derived class is
    // being built.
    frame = initFrame(getExtent());
    if (frame != nullptr) {
        insert(frame);
    }
}

TWindow::~TWindow() {
    // Covers a window deleted while still in a group: neither the group's list nor its current
    // pointer may keep referring to it.
    if (owner != nullptr) {
        TGroup* g = owner;
        g->remove(this);
        if (g->current == this) {
            g->current = nullptr;
        }
    }
}

TFrame* TWindow::initFrame(TRect r) {
    return new TFrame(r);
}

void TWindow::close() {
    // A refusal from valid() leaves the window open and unchanged.
    if (valid(cmClose)) {
        frame = nullptr;
        destroy(this);
    }
}

void TWindow::shutDown() {
    frame = nullptr;
    TGroup::shutDown();
}

// The three tables are shared by all windows, so writing through the returned reference recolours
// every window with that palette.
TPalette& TWindow::getPalette() const {
    static TPalette blue(cpBlueWindow, sizeof(cpBlueWindow) - 1);
    static TPalette cyan(cpCyanWindow, sizeof(cpCyanWindow) - 1);
    static TPalette gray(cpGrayWindow, sizeof(cpGrayWindow) - 1);
    switch (palette) {
    case wpCyanWindow:
        return cyan;
    case wpGrayWindow:
        return gray;
    default:
        return blue;
    }
}

const char* TWindow::getTitle(short) {
    return title.empty() ? nullptr : title.c_str();
}

void TWindow::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmResize:
            if ((flags & (wfMove | wfGrow)) != 0 && owner != nullptr) {
                TRect limits = owner->getExtent();
                TPoint min, max;
                sizeLimits(min, max);
                // wfMove and wfGrow are passed on unchanged, so their bits must mean the same to
                // dragView as they do in flags.
                dragView(event, static_cast<uchar>(dragMode | (flags & (wfMove | wfGrow))), limits,
                         min, max);
                clearEvent(event);
            }
            break;
        case cmClose:
            // A null infoPtr addresses whichever window receives the command; otherwise it must
            // name this one.
            if ((flags & wfClose) != 0 &&
                (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
                clearEvent(event);
                if ((state & sfModal) == 0) {
                    close(); // may delete this window: nothing after it touches members
                } else {
                    // A modal window must not be deleted while its modal loop is running, so the
                    // event is reused to queue cmCancel, then cleared to end its handling here.
                    event.what = evCommand;
                    event.message.command = cmCancel;
                    putEvent(event);
                    clearEvent(event);
                }
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) != 0 &&
                (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
                zoom();
                clearEvent(event);
            }
            break;
        default:
            break;
        }
    } else if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
        case kb::Tab:
            focusNext(false);
            clearEvent(event);
            break;
        case kb::ShiftTab:
            focusNext(true);
            clearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoInt == number && (options & ofSelectable) != 0) {
        select();
        clearEvent(event);
    }
}

void TWindow::setState(ushort aState, bool enable) {
    TGroup::setState(aState, enable);
    if ((aState & sfSelected) != 0) {
        // Re-enters this method without sfSelected, so the block does not run twice.
        setState(sfActive, enable);
        if (frame != nullptr) {
            frame->setState(sfActive, enable);
        }
        // The set is built from the current flags on both occasions: a flag cleared while the
        // window is selected would leave its command enabled afterwards. Since the command set is
        // shared, the window losing the selection must be told before the one gaining it.
        TCommandSet windowCommands;
        windowCommands += cmNext;
        windowCommands += cmPrev;
        if ((flags & (wfGrow | wfMove)) != 0) {
            windowCommands += cmResize;
        }
        if ((flags & wfClose) != 0) {
            windowCommands += cmClose;
        }
        if ((flags & wfZoom) != 0) {
            windowCommands += cmZoom;
        }
        if (enable) {
            enableCommands(windowCommands);
        } else {
            disableCommands(windowCommands);
        }
    }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
    TView::sizeLimits(min, max);
    min = minWinSize;
}

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
    TRect r = getExtent();
    // The bars lie on the border, clear of the corners. In a 40 by 10 window the vertical one
    // takes column 39, rows 1 to 8, and the horizontal one row 9, columns 2 to 37.
    if ((aOptions & sbVertical) != 0) {
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    } else {
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    }
    auto* s = new TScrollBar(r);
    insert(s);
    if ((aOptions & sbHandleKeyboard) != 0) {
        s->options |= ofPostProcess;
    }
    return s;
}

void TWindow::zoom() {
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    // Only the size decides: a window already at its maximum returns to zoomRect, which holds the
    // construction bounds until the first enlargement.
    if (size != maxSize) {
        zoomRect = getBounds();
        TRect r(0, 0, maxSize.x, maxSize.y);
        locate(r);
    } else {
        locate(zoomRect);
    }
}
