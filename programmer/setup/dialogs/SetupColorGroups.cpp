/*
 * Turns a fixed table of names and palette entry numbers into the linked groups and items that the
 * colour dialog's lists show. The table's order is the order in which they are chained, and the
 * entry numbers decide which colour each item edits.
 */
#include "programmer/setup/dialogs/SetupColorGroups.h"

#include "platform/views/TColorGroup.h"
#include "platform/views/TColorItem.h"

namespace {

struct Item {
    const char* name;
    // Counted from 1, as in the palette: entry 8 is element 7 of a TPaletteSet array.
    unsigned char entry;
};

struct Group {
    const char* name;
    // The list's backing array lives as long as `groups` because it is brace-initialised in place;
    // a list assigned later would dangle.
    std::initializer_list<Item> items;
};

// Like parts keep their distance between groups: the active frame is 33 in Dialogs, 65 in Popup
// Message (32 more) and 81 in Pager Contact (48 more). Entries without an item, such as 44 and 60,
// cannot be picked in the dialog.
const Group groups[] = {
    {"Desktop", {{"Background Color", 1}, {"Title Bar", 8}}},
    {"Desktop Menus",
     {{"Normal enabled", 2},
      {"Normal disabled", 3},
      {"Shortcut character", 4},
      {"Selected enabled", 5},
      {"Selected disabled", 6},
      {"Shortcut selected", 7}}},
    {"Dialogs", {{"Frame passive", 32},    {"Frame active", 33},     {"Frame icons", 34},
                 {"Scroll bar", 35},       {"Scroll bar icons", 36}, {"Static text", 37},
                 {"Label deselected", 38}, {"Label selected", 39},   {"Label shortcut", 40},
                 {"Button normal", 41},    {"Button default", 42},   {"Button selected", 43},
                 {"Button shortcut", 45},  {"Button shadow", 46},    {"Cluster normal", 47},
                 {"Cluster selected", 48}, {"Cluster shortcut", 49}, {"Input normal", 50},
                 {"Input selected", 51},   {"Input arrow", 52},      {"History button", 53},
                 {"History sides", 54},    {"History bar", 55},      {"History bar icons", 56},
                 {"List normal", 57},      {"List focused", 58},     {"List selected", 59},
                 {"Information pane", 61}, {"Read only", 62}}},
    {"Help Screen",
     {{"Frame", 9},
      {"Frame icons", 10},
      {"Scroll bar", 11},
      {"Scroll bar icons", 12},
      {"Help text", 13}}},
    {"Popup Message",
     {{"Frame", 65},
      {"Frame icons", 66},
      {"Message Text", 69},
      {"Button normal", 73},
      {"Button selected", 75},
      {"Button shortcut", 77},
      {"Button shadow", 78}}},
    {"Pager Contact", {{"Frame", 81}, {"Frame icons", 82}, {"Message Text", 85}}},
};

} // namespace

TColorGroup* newSetupColorGroups() {
    TColorGroup* chain = nullptr;
    for (const Group& g : groups) {
        TColorGroup& group = *new TColorGroup(g.name);
        for (const Item& i : g.items) {
            // The result is not used: the operator links the item into the group itself.
            group + *new TColorItem(i.name, i.entry);
        }
        chain = chain == nullptr ? &group : &(*chain + group);
    }
    return chain;
}
