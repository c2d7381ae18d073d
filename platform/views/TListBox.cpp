/*
 * Feeds a list viewer from its own vector of strings and exchanges list and focused index through
 * a TListBoxRec.
 */
#include "platform/views/TListBox.h"

#include "platform/views/ViewHelpers.h"

#include <algorithm>
#include <cstring>

TListBox::TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    setRange(0);
}

ushort TListBox::dataSize() {
    return sizeof(TListBoxRec);
}

void TListBox::getData(void* rec) {
    // Only the focused index goes out; items is null, and setData takes null items as an empty
    // list.
    TListBoxRec r{nullptr, static_cast<ushort>(focused)};
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::setData(void* rec) {
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof r);
    newList(r.items != nullptr ? *r.items : std::vector<std::string>{});
    // This must follow newList, which moves the focus to item 0. The caller's vector is copied, so
    // it stays intact.
    focusItem(r.selection);
    drawView();
}

void TListBox::getText(char* dest, int item, int maxLen) {
    // An index outside the list yields an empty text.
    const bool inList = item >= 0 && item < static_cast<int>(items_.size());
    copyItemText(dest, inList ? std::string_view(items_[item]) : std::string_view(), maxLen);
}

void TListBox::newList(std::vector<std::string> aList) {
    items_ = std::move(aList);
    setRange(static_cast<int>(items_.size()));
    if (range > 0) {
        focusItem(0);
    }
    drawView();
}
