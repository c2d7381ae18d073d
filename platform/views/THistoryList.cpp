/*
 * Keeps the remembered texts of all history ids in one process-wide deque, newest first, so that
 * trimming from the back drops the oldest text whatever its id.
 */
#include "platform/views/THistoryList.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

struct Entry {
    uchar id;
    std::string text;
};

// Newest first, all lists together, so that the oldest entry overall is at the back.
std::deque<Entry>& entries() {
    static std::deque<Entry> list;
    return list;
}

std::size_t totalChars() {
    std::size_t n = 0;
    for (const Entry& e : entries()) {
        n += e.text.size() + 1;
    }
    return n;
}

} // namespace

void THistoryList::add(uchar id, const std::string& text) {
    if (text.empty()) {
        return;
    }
    auto& list = entries();
    // Removing an equal text of the same id first turns a repeated add into a move to the front.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return e.id == id && e.text == text; }),
               list.end());
    list.push_front(Entry{id, text});
    // Each text costs its length plus one, so "abc" counts 4. The newest entry stays even if it
    // alone exceeds the limit.
    while (list.size() > 1 && totalChars() > maxTotalChars) {
        list.pop_back();
    }
}

int THistoryList::count(uchar id) {
    return static_cast<int>(std::count_if(entries().begin(), entries().end(),
                                          [&](const Entry& e) { return e.id == id; }));
}

const char* THistoryList::str(uchar id, int index) {
    for (const Entry& e : entries()) {
        // index counts down on entries of this id only, because && skips the decrement for others.
        if (e.id == id && index-- == 0) {
            return e.text.c_str();
        }
    }
    return nullptr;
}

void THistoryList::clear() {
    entries().clear();
}
