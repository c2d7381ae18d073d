/*
 * Presents a linked chain of groups as a numbered list, walking from the head for each lookup. The
 * range is counted once, in the constructor, so the chain has to be complete by then. Afterwards
 * focus changes go out as broadcasts, and item numbers come back to be stored in the groups.
 */
#include "platform/views/TColorGroupList.h"

#include "platform/views/Commands.h"
#include "platform/views/TColorGroup.h"
#include "platform/views/TGroup.h"
#include "platform/views/ViewHelpers.h"

#include <cstdint>

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, TColorGroup* aGroups)
    : TListViewer(bounds, 1, nullptr, aScrollBar), groups(aGroups) {
    setRange(groupCount());
}

TColorGroupList::~TColorGroupList() {
    TColorGroup::deleteChain(groups);
}

TColorGroup* TColorGroupList::group(int n) const {
    TColorGroup* g = groups;
    for (int i = 0; g != nullptr && i < n; ++i) {
        g = g->next;
    }
    // A negative n never enters the loop and leaves g at the head, so it is turned into null here;
    // past the end g is null already.
    return n >= 0 ? g : nullptr;
}

int TColorGroupList::groupCount() const {
    int n = 0;
    for (TColorGroup* g = groups; g != nullptr; g = g->next) {
        ++n;
    }
    return n;
}

uchar TColorGroupList::getGroupIndex(int n) const {
    const TColorGroup* g = group(n);
    return g != nullptr ? g->index : 0;
}

void TColorGroupList::setGroupIndex(int n, uchar item) {
    if (TColorGroup* g = group(n)) {
        g->index = item;
    }
}

void TColorGroupList::focusItem(int item) {
    // The base call comes first because a cmSaveColorIndex sent in answer to the broadcast is
    // stored under focused.
    TListViewer::focusItem(item);
    if (TColorGroup* g = group(item)) {
        message(owner, evBroadcast, cmNewColorItem, g);
    }
}

void TColorGroupList::getText(char* dest, int item, int maxLen) {
    const TColorGroup* g = group(item);
    copyItemText(dest, g != nullptr ? std::string_view(g->name) : std::string_view(), maxLen);
}

void TColorGroupList::handleEvent(TEvent& event) {
    TListViewer::handleEvent(event);
    // The number travels in the pointer value itself, and its low byte is kept, as index is a
    // uchar.
    if (event.what == evBroadcast && event.message.command == cmSaveColorIndex) {
        setGroupIndex(focused,
                      static_cast<uchar>(reinterpret_cast<std::uintptr_t>(event.message.infoPtr)));
    }
}
