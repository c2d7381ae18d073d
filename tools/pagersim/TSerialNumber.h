#pragma once

#include "tools/pagersim/TPagerStore.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The pager's serial number, where the codeplug's field map places it (field 3065, a text of
// ten characters from byte 92): what the identification sends, what --serial sets and what
// --fresh-pagers counts up.
//
//     auto serial = TSerialNumber::parse("12345679");   // "0012345679"
//     TSerialNumber::put(codeplug, *serial);
//     TSerialNumber::next(*serial);                      // "0012345680"
class TSerialNumber {
public:
    using Codeplug = TPagerStore::Codeplug;

    // The field's first byte and its width in characters.
    static std::size_t byte();
    static std::size_t width();

    // A number as the pager holds it: digits only, at most width() of them, padded on the
    // left with zeros as the factory number "0012345678" is; none for anything else.
    static std::optional<std::string> parse(std::string_view number);
    // One more, in the same width; none after the highest.
    static std::optional<std::string> next(std::string_view serial);

    // The field's bytes as they are.
    static std::string of(const Codeplug& codeplug);
    // `serial` must be width() characters.
    static void put(Codeplug& codeplug, std::string_view serial);
};
