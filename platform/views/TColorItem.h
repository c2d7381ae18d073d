#pragma once

#include "platform/views/ViewTypes.h"

#include <string>

// One entry of a colour group: its name in the item list and the application palette entry
// it edits. Items are chained with +:
//
//     *new TColorItem("Background Color", 1) + *new TColorItem("Title Bar", 8)
//
// A chain belongs to the TColorGroup it is added to.
class TColorItem {
public:
    TColorItem(const char* aName, uchar aIndex, TColorItem* aNext = nullptr);
    TColorItem(const TColorItem&) = delete;
    TColorItem& operator=(const TColorItem&) = delete;

    std::string name;
    uchar index;
    TColorItem* next;
};

// Appends i2 (and what follows it) at the end of the chain that starts with i1.
TColorItem& operator+(TColorItem& i1, TColorItem& i2);
