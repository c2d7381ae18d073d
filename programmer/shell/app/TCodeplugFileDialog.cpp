#include "programmer/shell/app/TCodeplugFileDialog.h"

#include "platform/views/TFileInputLine.h"
#include "platform/views/TFileList.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

#include <string>

TCodeplugFileDialog::TCodeplugFileDialog(const char* aWildCard, const char* aTitle, ushort aKind,
                                         TFileSystem* aFileSystem)
    : TFileDialog(aWildCard, aTitle, "~N~ame", fdOKButton, historyId, aFileSystem), kind_(aKind) {
    helpCtx = hcFileDialog;
    fileName->helpCtx = hcFileName;
    fileList->helpCtx = hcFileList;
    assignButtonContexts();
    dragMode = dmLimitAll;
}

// The buttons are the selectable views still without a context. Walking the Tab order from
// the view the current-view reset would pick (Cancel, inserted after the other buttons)
// meets Cancel first and the accepting button later. The walk leaves the selection alone,
// so the name line keeps the focus the dialog opens with.
void TCodeplugFileDialog::assignButtonContexts() {
    TView* start = firstMatch(sfVisible, ofSelectable);
    if (start == nullptr) {
        return;
    }
    bool first = true;
    TView* p = start;
    do {
        const bool selectable =
            (p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable) != 0;
        if (selectable && p->helpCtx == hcNoContext) {
            p->helpCtx = first ? hcFileCancel : static_cast<ushort>(hcFileLoad + kind_);
            first = false;
        }
        p = p->prev(); // Tab order
    } while (p != start);
}

ushort TCodeplugFileDialog::getHelpCtx() {
    return keys_.helpCtx(*this, TFileDialog::getHelpCtx());
}

void TCodeplugFileDialog::getEvent(TEvent& event) {
    TFileDialog::getEvent(event);
    keys_.translate(event);
}

void TCodeplugFileDialog::setState(ushort aState, bool enable) {
    TFileDialog::setState(aState, enable);
    keys_.stateChanged(aState, enable);
}

// The framework's texts are one short sentence; the box centres it under an empty row, as
// the programmer's own notices are laid out.
void TCodeplugFileDialog::showError(const char* text) {
    showText("\n\x03" + std::string(text != nullptr ? text : ""), mkError);
}
