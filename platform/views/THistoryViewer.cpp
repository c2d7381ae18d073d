/*
 * Shows the entries of one history id as a single-column list and turns the user's choice into the
 * result of the modal window around it. The texts stay in THistoryList and are fetched by index, 0
 * being the newest; range is taken from the count once, in the constructor. handleEvent ends the
 * modal state with cmOK or cmCancel, which THistory receives from execView.
 */
#include "platform/views/THistoryViewer.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/THistoryList.h"
#include "platform/views/TScrollBar.h"

#include <algorithm>
#include <cstring>

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, ushort aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
    // The range has to be set before the test below, which focuses item 1 only if there are two
    // entries or more.
    setRange(historyCount(static_cast<uchar>(aHistoryId)));
    // Entry 0 is the line's own text, just recorded; the one before is the likely choice.
    if (range > 1) {
        focusItem(1);
    }
    // The horizontal scroll starts at 0, so that no text loses its first character.
    if (hScrollBar != nullptr) {
        // With a longest text of 30 characters and a width of 20 the upper limit is 13.
        hScrollBar->setRange(0, historyWidth() - size.x + 3);
    }
}

TPalette& THistoryViewer::getPalette() const {
    static TPalette palette(cpHistoryViewer, sizeof(cpHistoryViewer) - 1);
    return palette;
}

// dest needs maxLen + 1 bytes, since the terminator comes after up to maxLen characters. An index
// outside the list gives an empty string.
void THistoryViewer::getText(char* dest, int item, int maxLen) {
    const char* s = historyStr(static_cast<uchar>(historyId), item);
    if (s == nullptr || maxLen <= 0) {
        *dest = '\0';
        return;
    }
    size_t n = std::min(std::strlen(s), static_cast<size_t>(maxLen));
    std::memcpy(dest, s, n);
    dest[n] = '\0';
}

void THistoryViewer::handleEvent(TEvent& event) {
    // Enter, Esc and double clicks are taken before the base class can act on them; other events
    // go on to it.
    if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick) != 0) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kb::Enter)) {
        endModal(cmOK);
        clearEvent(event);
    } else if ((event.what == evKeyDown && event.keyDown.keyCode == kb::Esc) ||
               (event.what == evCommand && event.message.command == cmCancel)) {
        endModal(cmCancel);
        clearEvent(event);
    } else {
        TListViewer::handleEvent(event);
    }
}

int THistoryViewer::historyWidth() {
    int width = 0;
    int count = historyCount(static_cast<uchar>(historyId));
    for (int i = 0; i < count; ++i) {
        width = std::max(
            width, static_cast<int>(std::strlen(historyStr(static_cast<uchar>(historyId), i))));
    }
    return width;
}
