/*
 * Lets TLabel see events only when a view is linked, and keys only when the text marks a shortcut.
 */
#include "programmer/controls/TFieldLabel.h"

TFieldLabel::TFieldLabel(const TRect& bounds, const char* aText, TView* aLink, ushort aHelpCtx)
    : TLabel(bounds, aText, aLink) {
    helpCtx = aHelpCtx;
}

bool TFieldLabel::hasShortcut() const {
    // "~N~ame" has a shortcut; "Name" and "~~Name" have none.
    return text.rfind("~~", 0) != 0 && text.find('~') != std::string::npos;
}

void TFieldLabel::handleEvent(TEvent& event) {
    if (link == nullptr) {
        return;
    }
    if (event.what == evKeyDown && !hasShortcut()) {
        return;
    }
    TLabel::handleEvent(event);
}
