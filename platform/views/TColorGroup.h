#pragma once

#include "platform/views/ViewTypes.h"

#include <string>

class TColorItem;

// A named group of colour items, shown in the group list; `index` is the item the item list
// focused last in this group, so that coming back to the group finds it again. Groups and
// their items are chained with +:
//
//     TColorGroup& groups =
//         *new TColorGroup("Desktop") + *new TColorItem("Background Color", 1) +
//                                       *new TColorItem("Title Bar", 8) +
//         *new TColorGroup("Menus") + *new TColorItem("Normal", 2);
//
// A group deletes its items; the chain of groups belongs to the TColorGroupList given it.
class TColorGroup {
public:
    TColorGroup(const char* aName, TColorItem* aItems = nullptr, TColorGroup* aNext = nullptr);
    ~TColorGroup();
    TColorGroup(const TColorGroup&) = delete;
    TColorGroup& operator=(const TColorGroup&) = delete;

    // Deletes the group and every group chained after it.
    static void deleteChain(TColorGroup* groups);

    std::string name;
    uchar index = 0;
    TColorItem* items;
    TColorGroup* next;
};

// Adds the item (and the items chained after it) to the last group of the chain.
TColorGroup& operator+(TColorGroup& g, TColorItem& i);
// Appends g2 (and the groups after it) at the end of the chain that starts with g1.
TColorGroup& operator+(TColorGroup& g1, TColorGroup& g2);
