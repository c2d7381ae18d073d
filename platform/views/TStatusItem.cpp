/*
 * Builds the linked lists of status line definitions and keys that TStatusLine walks and finally
 * deletes, so the nodes must come from new.
 */
#include "platform/views/TStatusItem.h"

TStatusItem::TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext)
    : next(aNext), text(aText != nullptr ? aText : ""), keyCode(key), command(cmd) {}

TStatusDef::TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(someItems) {}

// Items go to the last definition of the chain, so in def1 + item1 + def2 + item2 the second item
// lands in def2. Returning s1 keeps the head for the next operator.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) {
    TStatusDef* def = &s1;
    while (def->next != nullptr) {
        def = def->next;
    }
    if (def->items == nullptr) {
        def->items = &s2;
    } else {
        TStatusItem* cur = def->items;
        while (cur->next != nullptr) {
            cur = cur->next;
        }
        cur->next = &s2;
    }
    return s1;
}

TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) {
    TStatusDef* cur = &s1;
    while (cur->next != nullptr) {
        cur = cur->next;
    }
    cur->next = &s2;
    return s1;
}
