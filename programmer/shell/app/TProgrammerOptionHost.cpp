#include "programmer/shell/app/TProgrammerOptionHost.h"

#include "platform/views/TDeskTop.h"
#include "programmer/pager/service/TPagerService.h"
#include "programmer/shell/app/TProgrammerApp.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"

void TProgrammerOptionHost::enableCommand(uint16_t command) {
    app_.commands().enable(command);
}

void TProgrammerOptionHost::disableCommand(uint16_t command) {
    app_.commands().disable(command);
}

bool TProgrammerOptionHost::commandEnabled(uint16_t command) {
    // Unqualified, this call would find the override itself and recurse without end.
    return TView::commandEnabled(command);
}

uint16_t TProgrammerOptionHost::showMessage(Msg message, int kind) {
    return showText(messageText(message), kind);
}

TGroup& TProgrammerOptionHost::desktop() {
    return *TProgram::deskTop;
}

TView& TProgrammerOptionHost::application() {
    return app_;
}

TView* TProgrammerOptionHost::validView(TView* view) {
    // On null the view is already destroyed; the caller must not delete it.
    return app_.validView(view);
}

void TProgrammerOptionHost::outOfMemory() {
    app_.outOfMemory();
}

TFieldList* TProgrammerOptionHost::fieldList() {
    return app_.fieldList();
}

TOptionGroups& TProgrammerOptionHost::optionGroups() {
    return app_.optionGroups();
}

TByteBuffer& TProgrammerOptionHost::image() {
    // The pager service is itself the buffer: writes here change its bytes, not a copy.
    return app_.pager();
}
