/*
 * Keeps a directory tree as a flat map from absolute path to node, with each directory also
 * holding the names of its children in order of adding. The add functions build an entry and pass
 * it to add, which creates missing parents; readDirectory joins the directory's path to each child
 * name to find the entries. Lookups start from the root and do not use the current directory.
 */
#include "platform/views/TMemoryFileSystem.h"

TMemoryFileSystem::TMemoryFileSystem() {
    // The root has to exist from the start, as it ends the creation of missing parents in add.
    Node& root = nodes_["/"];
    root.entry.kind = TFileKind::directory;
}

TMemoryFileSystem::Node& TMemoryFileSystem::add(const std::string& path, const TFileEntry& entry) {
    std::string p = absolute(path, "/");
    auto found = nodes_.find(p);
    if (found != nodes_.end()) {
        // Adding a path again replaces its entry but keeps its children, readable flag and read
        // count, and does not list its name twice in the parent.
        found->second.entry = entry;
        found->second.entry.name = lastComponent(p);
        return found->second;
    }
    if (p != "/") {
        std::string parent = parentOf(p);
        if (nodes_.find(parent) == nodes_.end()) {
            // This calls add again for the parent, and so climbs until it meets a directory that
            // exists.
            addDirectory(parent);
        }
        nodes_[parent].children.push_back(lastComponent(p));
    }
    Node& n = nodes_[p];
    n.entry = entry;
    n.entry.name = lastComponent(p);
    return n;
}

void TMemoryFileSystem::addDirectory(const std::string& path, std::int64_t modified) {
    TFileEntry e;
    e.kind = TFileKind::directory;
    e.modified = modified;
    add(path, e);
}

void TMemoryFileSystem::addFile(const std::string& path, std::uint64_t size,
                                std::int64_t modified) {
    TFileEntry e;
    e.size = size;
    e.modified = modified;
    add(path, e);
}

void TMemoryFileSystem::addBrokenLink(const std::string& path) {
    TFileEntry e;
    // kind then answers none, as for a missing path, yet the entry is still listed by its
    // directory.
    e.statusKnown = false;
    add(path, e);
}

void TMemoryFileSystem::addSpecial(const std::string& path) {
    TFileEntry e;
    e.kind = TFileKind::other;
    add(path, e);
}

void TMemoryFileSystem::setReadable(const std::string& path, bool readable) {
    auto found = nodes_.find(absolute(path, "/"));
    if (found != nodes_.end()) {
        found->second.readable = readable;
    }
}

int TMemoryFileSystem::reads(const std::string& path) const {
    auto found = nodes_.find(absolute(path, "/"));
    return found != nodes_.end() ? found->second.reads : 0;
}

bool TMemoryFileSystem::readDirectory(const std::string& dir, std::vector<TFileEntry>& entries) {
    entries.clear();
    auto found = nodes_.find(absolute(dir, "/"));
    if (found == nodes_.end() || found->second.entry.kind != TFileKind::directory) {
        return false;
    }
    Node& n = found->second;
    // Counted before the readable test, so a refused read counts too; a missing path or a
    // non-directory does not.
    ++n.reads;
    if (!n.readable) {
        return false;
    }
    // The root already ends in a slash, so adding another would give a key that is not in the map.
    const std::string prefix = found->first == "/" ? "/" : found->first + "/";
    for (const std::string& name : n.children) {
        entries.push_back(nodes_[prefix + name].entry);
    }
    return true;
}

TFileKind TMemoryFileSystem::kind(const std::string& path) {
    auto found = nodes_.find(absolute(path, "/"));
    if (found == nodes_.end() || !found->second.entry.statusKnown) {
        return TFileKind::none;
    }
    return found->second.entry.kind;
}
