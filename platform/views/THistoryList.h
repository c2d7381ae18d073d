#pragma once

#include "platform/views/ViewTypes.h"

#include <string>

// The application's remembered input line texts, one list per history id, the newest first.
// Adding a text that is already there moves it to the front; the oldest texts of all lists
// give way when the total reaches maxTotalChars.
class THistoryList {
public:
    static void add(uchar id, const std::string& text);
    static int count(uchar id);
    // Entry `index` (0 = newest) of list id, or null.
    static const char* str(uchar id, int index);
    static void clear();

    static inline std::size_t maxTotalChars = 1024;
};

// The traditional names.
inline void historyAdd(uchar id, const char* str) {
    THistoryList::add(id, str ? str : "");
}
inline ushort historyCount(uchar id) {
    return static_cast<ushort>(THistoryList::count(id));
}
inline const char* historyStr(uchar id, int index) {
    return THistoryList::str(id, index);
}
inline void clearHistory() {
    THistoryList::clear();
}
