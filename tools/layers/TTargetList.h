#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One target of the build as CMake writes it for the layering test (cmake/VorpagerLayers.cmake):
// its sources and what it links.
struct TBuildTarget {
    std::string name;
    std::vector<std::string> sources; // from the repository root; those outside it are dropped
    std::vector<std::string> links;   // as given to target_link_libraries
};

// The targets file:
//
//     target vp_archive
//     dir /src/programmer/archive
//     source TArchiveFile.cpp
//     link vp_codeplug
//
// A relative source is taken from the target's dir.
class TTargetList {
public:
    static TTargetList parse(std::string_view text, const std::filesystem::path& root);

    const std::vector<TBuildTarget>& targets() const { return targets_; }
    const TBuildTarget* find(std::string_view name) const;

private:
    std::vector<TBuildTarget> targets_;
};
