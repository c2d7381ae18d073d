/*
 * Wraps a history viewer and its two scroll bars in a closable window without a number, and hands
 * out the text of the focused entry once the modal run is over.
 */
#include "platform/views/THistoryWindow.h"

#include "platform/views/Palettes.h"
#include "platform/views/THistoryViewer.h"

THistoryWindow::THistoryWindow(const TRect& bounds, ushort historyId)
    : TWindow(bounds, nullptr, wnNoNumber) {
    flags = wfClose;
    viewer = initViewer(getExtent(), this, historyId);
    if (viewer != nullptr) {
        insert(viewer);
    }
}

TPalette& THistoryWindow::getPalette() const {
    static TPalette palette(cpHistoryWindow, sizeof(cpHistoryWindow) - 1);
    return palette;
}

void THistoryWindow::getSelection(char* dest) {
    if (viewer == nullptr) {
        *dest = '\0';
        return;
    }
    // dest must hold 256 bytes: 255 characters and the terminator, as the buffer in
    // THistory::handleEvent does.
    viewer->getText(dest, viewer->focused, 255);
}

THistoryViewer* THistoryWindow::initViewer(TRect r, TWindow* win, ushort historyId) {
    // r is a copy of the window's extent; shrinking it by one cell on each side leaves room for
    // the frame.
    r.grow(-1, -1);
    return new THistoryViewer(r, win->standardScrollBar(sbHorizontal | sbHandleKeyboard),
                              win->standardScrollBar(sbVertical | sbHandleKeyboard), historyId);
}
