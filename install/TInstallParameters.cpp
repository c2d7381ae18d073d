/*
 * Fills the fixed-size record from strings and joins its fields into DOS paths.
 */
#include "install/TInstallParameters.h"

#include <algorithm>
#include <string>

namespace {

// Cuts the text to N - 1 characters and zeroes the rest, so the field is always terminated: "AB"
// in a two-byte field becomes "A".
template <std::size_t N>
void copyText(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + N, '\0');
}

} // namespace

TInstallParameters TInstallParameters::fromStartPath(std::string_view startPath) {
    TInstallParameters p;
    // Without a colon the whole text goes to the drive field and the path stays empty.
    const std::size_t colon = startPath.find(':');
    copyText(p.originDrive, startPath.substr(0, colon));
    copyText(p.originPath,
             colon == std::string_view::npos ? std::string_view() : startPath.substr(colon + 1));
    copyText(p.destinationDrive, "C");
    copyText(p.destinationPath, "\\VORPAGER");
    return p;
}

void TInstallParameters::setPath(std::string_view text) {
    copyText(destinationPath, text);
}

// No separator is added, so the folder or the name has to bring it.
std::string TInstallParameters::sourcePath(std::string_view name) const {
    return std::string(origin()) + ":" + std::string(originFolder()) + std::string(name);
}

std::string TInstallParameters::destinationPathOf(std::string_view name) const {
    return std::string(destination()) + ":" + std::string(path()) + std::string(name);
}
