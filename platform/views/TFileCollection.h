#pragma once

#include "platform/views/TFileEntry.h"

#include <string>
#include <string_view>
#include <vector>

// The entries of the file list: the files first, since they are what the dialog is for, then
// the directories, then ".." last; within each group by the shown name, ignoring case. Each entry
// keeps its text for the screen: the name in the screen's code page, with "/" after a directory.
class TFileCollection {
public:
    // Which entries an incremental search looks at.
    enum class Group { files, directories, any };

    void assign(std::vector<TFileEntry> entries);
    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const TFileEntry& at(int i) const { return items_[static_cast<std::size_t>(i)].entry; }
    const std::string& text(int i) const { return items_[static_cast<std::size_t>(i)].text; }

    // The first entry of the group whose shown name starts with `prefix` (screen text),
    // ignoring case; -1 when there is none.
    int search(std::string_view prefix, Group group) const;

private:
    struct Item {
        TFileEntry entry;
        std::string text; // as shown
        std::string key;  // the shown name in lower case, for ordering and searching
        int rank;         // 0 files, 1 directories, 2 ".."
    };
    int searchRank(std::string_view prefix, int rank) const;

    std::vector<Item> items_;
};
