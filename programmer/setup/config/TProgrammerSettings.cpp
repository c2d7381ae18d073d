/*
 * Moves the password between text and a fixed, zero-padded field.
 */
#include "programmer/setup/config/TProgrammerSettings.h"

#include <algorithm>
#include <cstring>
#include <string.h>

std::string_view TProgrammerSettings::passwordText() const {
    return {password, ::strnlen(password, passwordLength)};
}

void TProgrammerSettings::setPassword(std::string_view text) {
    // A text of 12 characters is cut to 10, which leaves the eleventh byte as the terminating
    // zero.
    const std::size_t length = std::min(text.size(), passwordLength);
    std::memset(password, 0, passwordSize);
    std::memcpy(password, text.data(), length);
}

void TProgrammerSettings::wipePassword() {
    ::explicit_bzero(password, passwordSize);
}
