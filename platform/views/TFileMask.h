#pragma once

#include <string>
#include <string_view>

// A file-name mask in the DOS manner: '*' stands for any characters, '?' for one, and every
// other character for itself, ignoring case, so "*.CPG" takes foo.cpg and FOO.CPG. A mask
// ending in ".*" also takes names without an extension ("*.*" is every file). Names that
// start with '.' (hidden ones) are taken only by a mask that starts with '.' too; an empty
// mask takes every name that is not hidden.
class TFileMask {
public:
    explicit TFileMask(std::string mask);

    bool matches(std::string_view name) const;
    // True when hidden names may be listed: the mask starts with '.'.
    bool showsHidden() const { return !mask_.empty() && mask_[0] == '.'; }
    // The extension a typed name without one gets: the mask's, with its dot, when it holds no
    // wildcard ("*.CPG" gives ".CPG", "*.*" and "*" give nothing).
    std::string defaultExtension() const;
    const std::string& text() const { return mask_; }

    static bool isWild(std::string_view s);
    // The extension of a name, with its dot; a leading dot (a hidden name) starts no extension.
    static std::string_view extensionOf(std::string_view name);

private:
    std::string mask_;
    std::string pattern_; // the mask for fnmatch, with its own special characters escaped
    std::string withoutAnyExtension_; // for a mask ending in ".*": the pattern without it
};
