/*
 * Lists the items of one group at a time and swaps to another chain when cmNewColorItem arrives.
 * Each focus change reports two different numbers: the position in the list, for the group to
 * remember, and the palette index of the item found there. The items are borrowed, so the group
 * must outlive their display here.
 */
#include "platform/views/TColorItemList.h"

#include "platform/views/Commands.h"
#include "platform/views/TColorGroup.h"
#include "platform/views/TColorItem.h"
#include "platform/views/TGroup.h"
#include "platform/views/ViewHelpers.h"

#include <cstdint>

namespace {

// Packs a small number into the pointer field of a message; the receiver casts it back and never
// dereferences it.
void* number(int n) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(n));
}

} // namespace

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* aScrollBar, TColorItem* aItems)
    : TListViewer(bounds, 1, nullptr, aScrollBar), items(aItems) {
    setRange(itemCount());
}

TColorItem* TColorItemList::item(int n) const {
    if (n < 0) {
        return nullptr;
    }
    TColorItem* i = items;
    for (; i != nullptr && n > 0; --n) {
        i = i->next;
    }
    return i;
}

int TColorItemList::itemCount() const {
    int n = 0;
    for (TColorItem* i = items; i != nullptr; i = i->next) {
        ++n;
    }
    return n;
}

void TColorItemList::focusItem(int n) {
    TListViewer::focusItem(n);
    message(owner, evBroadcast, cmSaveColorIndex, number(n));
    // An empty group has no item 0, so there the position is still reported but no palette index
    // follows.
    if (TColorItem* i = item(n)) {
        message(owner, evBroadcast, cmNewColorIndex, number(i->index));
    }
}

void TColorItemList::getText(char* dest, int n, int maxLen) {
    const TColorItem* i = item(n);
    copyItemText(dest, i != nullptr ? std::string_view(i->name) : std::string_view(), maxLen);
}

void TColorItemList::handleEvent(TEvent& event) {
    TListViewer::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmNewColorItem) {
        const auto* group = static_cast<const TColorGroup*>(event.message.infoPtr);
        // Taken before the range changes: the scroll bar's broadcast on the way would store
        // an item number of the old list as the new group's.
        const int remembered = group->index;
        items = group->items;
        // The range must describe the new chain before focusItemNum gets a position counted in
        // that chain.
        setRange(itemCount());
        focusItemNum(remembered);
        drawView();
    }
}
