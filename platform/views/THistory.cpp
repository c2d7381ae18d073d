/*
 * Links an input line to its stored texts: it records the line's text on broadcasts, and on a
 * click or Down runs a THistoryWindow modally in the owner and copies the choice back. The link
 * may be null, and then events do nothing here.
 */
#include "platform/views/THistory.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TGroup.h"
#include "platform/views/THistoryList.h"
#include "platform/views/THistoryWindow.h"
#include "platform/views/TInputLine.h"
#include "platform/views/ViewHelpers.h"

#include <cstring>

THistory::THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // Post-processing brings Down here after the focused line has let it pass uncleared.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette& THistory::getPalette() const {
    static TPalette palette(cpHistory, sizeof(cpHistory) - 1);
    return palette;
}

void THistory::draw() {
    TDrawBuffer b;
    b.moveCStr(0, icon, getColor(0x0102));
    writeLine(0, 0, size.x, size.y, b);
}

THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
    auto* p = new THistoryWindow(bounds, historyId);
    p->helpCtx = link->helpCtx;
    return p;
}

void THistory::recordHistory(const char* s) {
    historyAdd(static_cast<uchar>(historyId), s);
}

void THistory::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (link == nullptr) {
        return;
    }
    if (event.what == evMouseDown ||
        (event.what == evKeyDown && ctrlToArrow(event.keyDown.keyCode) == kb::Down &&
         (link->state & sfFocused) != 0)) {
        // If the focus cannot move to the line, the event is used up and no list opens.
        if (!link->focus()) {
            clearEvent(event);
            return;
        }
        recordHistory(link->data);
        // A line at (10,5)-(30,6) gives (9,4)-(31,12). The last row comes off after the clipping,
        // so a clipped window leaves the owner's bottom row free.
        TRect r = link->getBounds();
        r.a.x--;
        r.b.x++;
        r.b.y += 7;
        r.a.y--;
        r.intersect(owner->getExtent());
        r.b.y--;
        THistoryWindow* historyWindow = initHistoryWindow(r);
        if (historyWindow != nullptr) {
            ushort c = owner->execView(historyWindow);
            if (c == cmOK) {
                char chosen[256];
                historyWindow->getSelection(chosen);
                // strncpy may leave no terminator, so one is written at maxLen, the buffer's last
                // byte; a longer choice is cut.
                std::strncpy(link->data, chosen, static_cast<size_t>(link->maxLen));
                link->data[link->maxLen] = '\0';
                link->selectAll(true);
                link->drawView();
            }
            // execView has already taken the window out of the owner, so it must be destroyed
            // here.
            destroy(historyWindow);
        }
        clearEvent(event);
    } else if (event.what == evBroadcast) {
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
            event.message.command == cmRecordHistory) {
            recordHistory(link->data);
        }
    }
}
