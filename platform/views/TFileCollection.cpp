/*
 * Builds a sorted list from a directory's entries and finds names in it by prefix. assign gives
 * each entry a rank and a lower-case key and sorts by them; searchRank relies on that order for
 * its binary searches, and search decides which ranks to try.
 */
#include "platform/views/TFileCollection.h"

#include "platform/views/TFileNameText.h"

#include <algorithm>

namespace {

// Folds only A to Z; other bytes stay as they are, so accented letters still differ by case.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace

void TFileCollection::assign(std::vector<TFileEntry> entries) {
    items_.clear();
    items_.reserve(entries.size());
    for (TFileEntry& e : entries) {
        Item item;
        std::string shown = TFileNameText::toScreen(e.name);
        item.key = lower(shown);
        item.rank = e.kind != TFileKind::directory ? 0 : (e.name == ".." ? 2 : 1);
        item.text = e.kind == TFileKind::directory ? shown + "/" : shown;
        // Moved last, because the key, rank and text above are taken from e.
        item.entry = std::move(e);
        items_.push_back(std::move(item));
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return a.entry.name < b.entry.name; // names that show alike keep one order
    });
}

int TFileCollection::searchRank(std::string_view prefix, int rank) const {
    const std::string key = lower(prefix);
    auto first = std::lower_bound(items_.begin(), items_.end(), rank,
                                  [](const Item& i, int r) { return i.rank < r; });
    auto last = std::upper_bound(first, items_.end(), rank,
                                 [](int r, const Item& i) { return r < i.rank; });
    // The first key not below the prefix is the only candidate needed: among "alpha", "beta" and
    // "bravo", "B" becomes "b" and lands on "beta". An empty prefix matches the first entry of the
    // rank.
    auto found = std::lower_bound(first, last, key,
                                  [](const Item& i, const std::string& k) { return i.key < k; });
    if (found != last && found->key.compare(0, key.size(), key) == 0) {
        return static_cast<int>(found - items_.begin());
    }
    return -1;
}

int TFileCollection::search(std::string_view prefix, Group group) const {
    int found = -1;
    if (group != Group::directories) {
        found = searchRank(prefix, 0);
    }
    // Ranks are tried in list order, so ".." is found only when no other directory matches.
    if (found < 0 && group != Group::files) {
        found = searchRank(prefix, 1);
        if (found < 0) {
            found = searchRank(prefix, 2);
        }
    }
    return found;
}
