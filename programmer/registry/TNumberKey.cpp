/*
 * Builds the keys under which pager numbers are held and translates kinds and fields to and from
 * text. Code A and Code B both belong to the address kind, so a capcode has the same key in either
 * field. Key texts are brought to one form first: addresses padded to nine digits, inventory
 * numbers stripped of outer blanks.
 */
#include "programmer/registry/TNumberKey.h"

#include "programmer/codeplug/model/TCapcode.h"

#include <cstdio>

std::string_view kindName(TNumberKind kind) {
    return kind == TNumberKind::inventory ? "inventory" : "address";
}

std::optional<TNumberKind> kindFromName(std::string_view name) {
    if (name == "inventory") {
        return TNumberKind::inventory;
    }
    if (name == "address") {
        return TNumberKind::address;
    }
    return std::nullopt;
}

// fieldFromName matches these spellings exactly, including their case, so changing one changes
// what it accepts; the wording for people is in fieldLabel.
std::string_view fieldName(TNumberField field) {
    switch (field) {
    case TNumberField::inventory:
        return "inventory";
    case TNumberField::codeA:
        return "codeA";
    case TNumberField::codeB:
        return "codeB";
    }
    return "inventory";
}

std::optional<TNumberField> fieldFromName(std::string_view name) {
    // A field left out of this list would have a name but could not be found by it.
    for (const TNumberField field :
         {TNumberField::inventory, TNumberField::codeA, TNumberField::codeB}) {
        if (fieldName(field) == name) {
            return field;
        }
    }
    return std::nullopt;
}

std::string_view fieldLabel(TNumberField field) {
    switch (field) {
    case TNumberField::inventory:
        return "inventory";
    case TNumberField::codeA:
        return "Code A";
    case TNumberField::codeB:
        return "Code B";
    }
    return "inventory";
}

TNumberKind kindOf(TNumberField field) {
    return field == TNumberField::inventory ? TNumberKind::inventory : TNumberKind::address;
}

TNumberKey TNumberKey::address(uint32_t capcode) {
    char text[16];
    // Padding gives one capcode one text: 1000007 becomes "001000007". A uint32_t has at most 10
    // digits, so 16 characters are enough.
    std::snprintf(text, sizeof text, "%09lu", static_cast<unsigned long>(capcode));
    return TNumberKey{TNumberKind::address, text};
}

TNumberKey TNumberKey::inventory(std::string_view text) {
    return TNumberKey{TNumberKind::inventory, trimmedInventory(text)};
}

std::optional<uint32_t> TNumberKey::parseAddress(std::string_view text) {
    // Nine digits reach at most 999999999, which fits a uint32_t, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value < TCapcode::shortMinimum || value > TCapcode::longMaximum) {
        return std::nullopt;
    }
    return value;
}

std::string TNumberKey::trimmedInventory(std::string_view text) {
    // Null characters count as blanks too. Blanks inside the text stay, so " A 1 " becomes "A 1",
    // and a text of blanks alone becomes empty.
    const auto blank = [](char c) { return c == ' ' || c == '\0'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string TNumberKey::text() const {
    return std::string(kindName(kind)) + " " + value;
}
