/*
 * Lists directories and answers questions about paths, reporting failures through return values
 * and fallbacks. Directory entries and single paths are both classified by kindOf from a stat
 * result, so the two agree on what a path is.
 */
#include "platform/views/TStandardFileSystem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Receives results of stat, which follows links, so a link counts as its target; devices, sockets
// and pipes become other.
TFileKind kindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        return TFileKind::directory;
    }
    return S_ISREG(st.st_mode) ? TFileKind::file : TFileKind::other;
}

} // namespace

// Returns false, with entries empty, when the directory can't be opened. The iterator leaves out
// "." and "..".
bool TStandardFileSystem::readDirectory(const std::string& dir, std::vector<TFileEntry>& entries) {
    entries.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        return false;
    }
    // An error part-way (an entry gone while listing) ends the listing with what was read.
    for (std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        TFileEntry e;
        e.name = p.filename().string();
        struct stat st;
        // When stat fails, lstat tells a link with an unreachable target, which stays listed, from
        // an entry that has vanished.
        if (::stat(p.c_str(), &st) == 0) {
            e.kind = kindOf(st);
            e.size = static_cast<std::uint64_t>(st.st_size);
            e.modified = static_cast<std::int64_t>(st.st_mtime);
        } else if (::lstat(p.c_str(), &st) == 0) {
            e.statusKnown = false; // a link to nothing
        } else {
            continue; // gone since it was listed
        }
        entries.push_back(std::move(e));
    }
    return true;
}

std::string TStandardFileSystem::currentDirectory() {
    std::error_code ec;
    // Fails, for example, when the working directory has been deleted.
    std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? std::string("/") : p.string();
}

TFileKind TStandardFileSystem::kind(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return TFileKind::none;
    }
    return kindOf(st);
}

std::string TStandardFileSystem::homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    // An empty string results when neither source gives an absolute path.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/'
               ? std::string(entry->pw_dir)
               : std::string();
}
