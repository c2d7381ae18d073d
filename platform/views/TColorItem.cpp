/*
 * Builds colour items and links chains by walking to the last item; + returns the head, so further
 * items can be added to the same chain.
 */
#include "platform/views/TColorItem.h"

TColorItem::TColorItem(const char* aName, uchar aIndex, TColorItem* aNext)
    : name(aName != nullptr ? aName : ""), index(aIndex), next(aNext) {}

TColorItem& operator+(TColorItem& i1, TColorItem& i2) {
    TColorItem* last = &i1;
    while (last->next != nullptr) {
        last = last->next;
    }
    last->next = &i2;
    return i1;
}
