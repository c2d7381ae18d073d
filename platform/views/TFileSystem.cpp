/*
 * Works on paths purely as text, without looking at the disk, and provides the shared machine file
 * system.
 */
#include "platform/views/TFileSystem.h"

#include "platform/views/TStandardFileSystem.h"

#include <filesystem>

std::string TFileSystem::absolute(const std::string& path, const std::string& base) {
    std::filesystem::path p(path);
    if (!p.is_absolute()) {
        p = std::filesystem::path(base.empty() ? "/" : base) / p;
    }
    // "/a/./b/../c/" becomes "/a/c/" here; the last loop removes the trailing slash.
    std::string s = p.lexically_normal().string();
    // A leading "//" is kept by the normal form; on Linux it names the root like "/".
    std::size_t lead = s.find_first_not_of('/');
    if (lead == std::string::npos) {
        return "/";
    }
    // "//a" has lead 2, so one slash goes and "/a" is left.
    if (lead > 1) {
        s.erase(0, lead - 1);
    }
    while (s.size() > 1 && s.back() == '/') {
        s.pop_back();
    }
    return s;
}

std::string TFileSystem::parentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/" is its own parent, so climbing stops there.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TFileSystem::lastComponent(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TFileSystem& TFileSystem::standard() {
    static TStandardFileSystem machine;
    return machine;
}
