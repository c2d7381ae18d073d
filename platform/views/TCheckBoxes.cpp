/*
 * Limits marks to the 16 bits of value: item 3 is 0x0008, and items from 16 up never show or
 * toggle.
 */
#include "platform/views/TCheckBoxes.h"

void TCheckBoxes::draw() {
    drawBox(button, check);
}

bool TCheckBoxes::mark(int item) {
    return item >= 0 && item < 16 && (value & (1u << item)) != 0;
}

void TCheckBoxes::press(int item) {
    if (item >= 0 && item < 16) {
        value = static_cast<ushort>(value ^ (1u << item));
    }
}
