#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TFieldList;

// What Program Pager Sequential counts up after each programmed pager, so that the next
// press programs the next pager: the inventory number and the address (or pair of
// addresses), read from the field list and stored back into it (fieldId::inventory,
// codeA, frameA, phase, secondAddress, codeB, frameB, typeOfCodeB).
//
//     if (programmed) {
//         TSequentialNumbers::advance(fields);   // then reload the Address window
//         fields.storeAll(image);
//     }
class TSequentialNumbers {
public:
    // The inventory text counted up by one as a decimal counter from its last character: a
    // '9' becomes '0' and carries to the left, another digit goes up by one, anything else
    // (a fill blank) becomes '0'. All '9's go round to all '0's, like an odometer; an empty
    // text gives "0".
    static std::string nextInventory(std::string_view text);

    // Inventory, Code A and, while Second Address is on, Code B of the next pager. Code A
    // moves on by one (TCapcode::increment). An individual Code B that Code A has run into
    // moves two on and Code A one more, Code B taking Code A's frame; another individual
    // Code B moves one on; a group Code B stays and gives Code A its phase and frame.
    // A field the list does not have leaves its part alone.
    static void advance(TFieldList& fields);
};
