/*
 * Turns a mask into fnmatch patterns once, in the constructor, and tests names against them.
 * extensionOf decides what counts as an extension both for matching and for defaultExtension.
 */
#include "platform/views/TFileMask.h"

#include <fnmatch.h>

namespace {

// Only '*' and '?' are wildcards here; brackets and backslashes mean themselves.
std::string toPattern(std::string_view mask) {
    std::string p;
    p.reserve(mask.size());
    for (char c : mask) {
        // "a[1].cpg" becomes "a\[1\].cpg".
        if (c == '[' || c == ']' || c == '\\') {
            p += '\\';
        }
        p += c;
    }
    return p;
}

} // namespace

TFileMask::TFileMask(std::string mask) : mask_(std::move(mask)) {
    // The parameter has been moved from by now, so only mask_ may be read.
    pattern_ = toPattern(mask_.empty() ? std::string_view("*") : std::string_view(mask_));
    // "ab.*" gives the second pattern "ab", and "*.*" gives "*".
    if (mask_.size() >= 2 && mask_.compare(mask_.size() - 2, 2, ".*") == 0) {
        withoutAnyExtension_ = toPattern(std::string_view(mask_).substr(0, mask_.size() - 2));
    }
}

bool TFileMask::matches(std::string_view name) const {
    const std::string n(name);
    // FNM_PERIOD: a leading dot is matched only by a dot in the mask.
    const int flags = FNM_CASEFOLD | FNM_PERIOD;
    if (fnmatch(pattern_.c_str(), n.c_str(), flags) == 0) {
        return true;
    }
    // Under "a.b.*" the name "a.b" is not taken, because ".b" is its extension.
    return !withoutAnyExtension_.empty() && extensionOf(n).empty() &&
           fnmatch(withoutAnyExtension_.c_str(), n.c_str(), flags) == 0;
}

std::string TFileMask::defaultExtension() const {
    std::string_view ext = extensionOf(mask_);
    // A mask such as "foo." has the bare extension ".", which counts as none.
    if (ext.size() < 2 || isWild(ext)) {
        return {};
    }
    return std::string(ext);
}

bool TFileMask::isWild(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

std::string_view TFileMask::extensionOf(std::string_view name) {
    std::size_t slash = name.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    std::size_t dot = base.find_last_of('.');
    // The result is a view into `name` and lives no longer than it.
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return base.substr(dot);
}
