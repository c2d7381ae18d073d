#pragma once

#include "platform/views/ViewTypes.h"

#include <string>

// One key of the status line: its text (with a ~highlighted~ part; no text makes an invisible
// key), the key code and the command it sends.
class TStatusItem {
public:
    TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext = nullptr);

    bool visible() const { return !text.empty(); }

    TStatusItem* next;
    std::string text;
    ushort keyCode;
    ushort command;
};

// The keys that apply while the current help context lies in [min, max].
class TStatusDef {
public:
    TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr,
               TStatusDef* aNext = nullptr);

    TStatusDef* next;
    ushort min;
    ushort max;
    TStatusItem* items;
};

// Chains items onto the last definition, and definitions onto each other.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2);
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2);
