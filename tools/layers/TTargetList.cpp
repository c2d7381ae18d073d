/*
 * Reads the line-based target list into build targets, each line adding to the target opened last.
 * Source paths are resolved as text against the target's folder and stored relative to the root,
 * so they have the same form as the scanned files.
 */
#include "tools/layers/TTargetList.h"

#include <sstream>

namespace fs = std::filesystem;

TTargetList TTargetList::parse(std::string_view text, const fs::path& root) {
    TTargetList list;
    const fs::path base = fs::absolute(root).lexically_normal();
    fs::path dir;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "target") {
            list.targets_.push_back(TBuildTarget{value, {}, {}});
            // A folder holds for one target only, so its "dir" line must come before its relative
            // sources.
            dir.clear();
        } else if (list.targets_.empty() || value.empty()) {
            continue;
        } else if (key == "dir") {
            dir = fs::path(value);
        } else if (key == "source") {
            fs::path source(value);
            if (source.is_relative()) {
                source = dir / source;
            }
            const fs::path relative =
                fs::absolute(source).lexically_normal().lexically_relative(base);
            // With base /src, /src/a/B.cpp becomes a/B.cpp and is kept; /build/gen.cpp becomes
            // ../build/gen.cpp and is dropped.
            if (!relative.empty() && *relative.begin() != "..") {
                list.targets_.back().sources.push_back(relative.generic_string());
            }
        } else if (key == "link") {
            list.targets_.back().links.push_back(value);
        }
    }
    return list;
}

const TBuildTarget* TTargetList::find(std::string_view name) const {
    for (const TBuildTarget& target : targets_) {
        if (target.name == name) {
            return &target;
        }
    }
    return nullptr;
}
