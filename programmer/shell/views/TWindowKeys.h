#pragma once

#include "platform/views/TEvent.h"
#include "platform/views/TView.h"

// The window keys of the programmer's modal boxes and dialogs. While a box runs modally the
// menu bar's hot keys do not reach it, so each box turns Ctrl-F5 into cmResize (a keyboard
// move or resize) and Alt-F3 into cmClose itself, and reports the drag hints while it is
// dragged. A box keeps one of these and forwards its getEvent, getHelpCtx and setState:
//
//     void getEvent(TEvent& e) override { TDialog::getEvent(e); keys_.translate(e); }
//     ushort getHelpCtx() override { return keys_.helpCtx(*this, TDialog::getHelpCtx()); }
//     void setState(ushort s, bool on) override { TDialog::setState(s, on); keys_.stateChanged(s,
//     on); }
class TWindowKeys {
public:
    // Ctrl-F5 becomes cmResize and marks the next drag as a keyboard one; Alt-F3 becomes
    // cmClose, which a modal window turns into cmCancel when it may be closed.
    void translate(TEvent& event);
    // While the window is dragged: hcResizing after Ctrl-F5, hcDragging for the mouse;
    // otherwise the window's own context.
    ushort helpCtx(const TView& window, ushort normal) const;
    // The end of a drag ends the keyboard drag too.
    void stateChanged(ushort aState, bool enable);

    bool keyboardDrag() const { return keyboardDrag_ != 0; }

private:
    ushort keyboardDrag_ = 0;
};
