/*
 * Keeps the index of the chosen item in value, so choosing one item unmarks the other; setData()
 * also moves the highlight there.
 */
#include "platform/views/TRadioButtons.h"

void TRadioButtons::draw() {
    drawBox(button, bullet);
}

bool TRadioButtons::mark(int item) {
    return item == value;
}

void TRadioButtons::movedTo(int item) {
    value = static_cast<ushort>(item);
}

void TRadioButtons::press(int item) {
    value = static_cast<ushort>(item);
}

void TRadioButtons::setData(void* rec) {
    TCluster::setData(rec);
    sel = value;
}
