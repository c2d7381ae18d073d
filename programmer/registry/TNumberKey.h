#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The two namespaces of numbers that no two pagers may share. An address is one namespace for
// Code A and an individual Code B: Code A 1000007 of one pager and individual Code B 1000007
// of another are the same address twice.
enum class TNumberKind : uint8_t { inventory, address };
// Where a pager keeps a number.
enum class TNumberField : uint8_t { inventory, codeA, codeB };

// "inventory", "address": the names the store and the listings use.
std::string_view kindName(TNumberKind kind);
std::optional<TNumberKind> kindFromName(std::string_view name);
// "inventory", "codeA", "codeB".
std::string_view fieldName(TNumberField field);
std::optional<TNumberField> fieldFromName(std::string_view name);
// "inventory", "Code A", "Code B", for people.
std::string_view fieldLabel(TNumberField field);
TNumberKind kindOf(TNumberField field);

// One number as the registry keeps it, normalised so that one number has one spelling: an
// address as its nine digits zero-padded ("001000007"), an inventory number as its text
// without the blanks (and NULs) around it.
struct TNumberKey {
    TNumberKind kind = TNumberKind::address;
    std::string value;

    static TNumberKey address(uint32_t capcode);
    static TNumberKey inventory(std::string_view text);
    // An address typed by a person: 1 to 9 digits, a legal address (1 to 999999999).
    static std::optional<uint32_t> parseAddress(std::string_view text);
    // The inventory number trimmed, as the key holds it.
    static std::string trimmedInventory(std::string_view text);

    // "address 001000007", "inventory 0000000199".
    std::string text() const;

    auto operator<=>(const TNumberKey&) const = default;
};
