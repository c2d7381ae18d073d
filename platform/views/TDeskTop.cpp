#include "platform/views/TDeskTop.h"

#include "platform/views/Commands.h"
#include "platform/views/TBackground.h"

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    background = initBackground(getExtent());
    if (background != nullptr) {
        insert(background);
    }
}

TBackground* TDeskTop::initBackground(TRect r) {
    return new TBackground(r, defaultBkgrnd);
}

void TDeskTop::shutDown() {
    background = nullptr;
    TGroup::shutDown();
}

void TDeskTop::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
    case cmNext:
        if (valid(cmReleasedFocus)) {
            selectNext(false);
        }
        break;
    case cmPrev:
        if (valid(cmReleasedFocus) && current != nullptr) {
            current->putInFrontOf(background);
        }
        break;
    default:
        return;
    }
    clearEvent(event);
}
