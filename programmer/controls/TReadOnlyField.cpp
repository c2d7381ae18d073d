/*
 * Copies the buffer to and from a record as length raw bytes; only the query copy adds a
 * terminator.
 */
#include "programmer/controls/TReadOnlyField.h"

#include "programmer/controls/ReadOnlyPalette.h"

#include <cstring>

void TReadOnlyField::getData(void* rec) {
    std::memcpy(rec, buffer(), length());
}

void TReadOnlyField::setData(void* rec) {
    if ((state & sfDefault) != 0) {
        char* out = static_cast<char*>(rec);
        std::memcpy(out, buffer(), length());
        out[length()] = '\0';
    } else {
        std::memcpy(buffer(), rec, length());
    }
}

TPalette& TReadOnlyField::getPalette() const {
    // One palette serves all these fields.
    static TPalette palette(cpReadOnly, sizeof(cpReadOnly) - 1);
    return palette;
}
