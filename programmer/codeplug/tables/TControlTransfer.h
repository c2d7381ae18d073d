#pragma once

#include <cstddef>
#include <cstdint>

class TControlDef;
class TFieldList;

// Moves the values of one dialog line's control between the field list and the control's
// place in a data record: for each item i of the control, the descriptor of field id + i
// (when there is one) gets the item mask 1 << i and writes or reads its value there. The
// option windows do it for each of their controls, the data sheet for each of its rows.
class TControlTransfer {
public:
    // Field list to place (load window data). room: the bytes the place holds.
    static void load(const TControlDef& def, const TFieldList& fields, void* place,
                     std::size_t room);
    // Place to field list (store window data); the number of descriptors that had to correct
    // their value (each gives one message: the control's field id - 2000).
    static int store(const TControlDef& def, const TFieldList& fields, const void* place,
                     std::size_t room);
};
