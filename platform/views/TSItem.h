#pragma once

#include <string>

// A linked list of item texts for clusters: new TSItem("~A~", new TSItem("~B~", nullptr)).
// The cluster that receives the list takes its texts and deletes the list.
class TSItem {
public:
    TSItem(const char* aValue, TSItem* aNext)
        : value(aValue != nullptr ? aValue : ""), next(aNext) {}

    std::string value;
    TSItem* next;
};
