#include "platform/views/TDeskTop.h"

#include "platform/views/Commands.h"
#include "platform/views/TBackground.h"

#include <algorithm>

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

void TDeskTop::changeBounds(const TRect& bounds) {
    const TPoint before = size;
    TGroup::changeBounds(bounds);
    // Dialogs keep their place on a resize, so after a shrink one opened on a large terminal
    // could sit wholly outside the screen while it waits for its keys. Only a shrink moves
    // anything, so a growing terminal leaves every window where the user put it.
    const auto pulledIn = [](int at, int extent, int limit, bool shrank) {
        return shrank && at + extent > limit ? std::max(0, std::min(at, limit - extent)) : at;
    };
    lock();
    forEachView([&](TView* p) {
        if (p == background) {
            return;
        }
        const int x = pulledIn(p->origin.x, p->size.x, size.x, size.x < before.x);
        const int y = pulledIn(p->origin.y, p->size.y, size.y, size.y < before.y);
        if (x != p->origin.x || y != p->origin.y) {
            p->moveTo(x, y);
        }
    });
    unlock();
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
