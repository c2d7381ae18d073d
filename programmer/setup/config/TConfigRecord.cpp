/*
 * Checks a file mask by its length, then byte by byte.
 */
#include "programmer/setup/config/TConfigRecord.h"

bool TConfigRecord::isValidMask(std::string_view mask) {
    if (mask.empty() || mask.size() > maxMaskLength) {
        return false;
    }
    for (char c : mask) {
        // Unsigned, so that bytes from 0x80 up pass instead of comparing as negative.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F) {
            return false;
        }
    }
    return true;
}
