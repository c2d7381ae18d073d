/*
 * Builds and frees singly linked chains of groups, each with its own chain of items. Both +
 * operators return the head they were given, so in a long expression, evaluated left to right, an
 * item lands in the group most recently appended.
 */
#include "platform/views/TColorGroup.h"

#include "platform/views/TColorItem.h"

TColorGroup::TColorGroup(const char* aName, TColorItem* aItems, TColorGroup* aNext)
    : name(aName != nullptr ? aName : ""), items(aItems), next(aNext) {}

TColorGroup::~TColorGroup() {
    while (items != nullptr) {
        TColorItem* item = items;
        // The link is read before the delete, as it is gone with the item.
        items = item->next;
        delete item;
    }
}

void TColorGroup::deleteChain(TColorGroup* groups) {
    while (groups != nullptr) {
        TColorGroup* group = groups;
        groups = group->next;
        delete group;
    }
}

TColorGroup& operator+(TColorGroup& g, TColorItem& i) {
    TColorGroup* last = &g;
    while (last->next != nullptr) {
        last = last->next;
    }
    // An empty group takes the item as its head; otherwise the item operator walks to the end of
    // the chain.
    if (last->items == nullptr) {
        last->items = &i;
    } else {
        *last->items + i;
    }
    return g;
}

TColorGroup& operator+(TColorGroup& g1, TColorGroup& g2) {
    TColorGroup* last = &g1;
    while (last->next != nullptr) {
        last = last->next;
    }
    last->next = &g2;
    return g1;
}
