#pragma once

#include "platform/views/TFileSystem.h"

#include <map>
#include <string>
#include <vector>

// A file system held in memory, for tests: directories list their entries in the order they
// were added, so that a test sees whether the dialog sorts. Adding a path adds its missing
// parent directories. A directory can be made unreadable, and links that point nowhere and
// entries that are neither file nor directory can be added.
class TMemoryFileSystem : public TFileSystem {
public:
    TMemoryFileSystem();

    void addDirectory(const std::string& path, std::int64_t modified = 0);
    void addFile(const std::string& path, std::uint64_t size = 0, std::int64_t modified = 0);
    void addBrokenLink(const std::string& path);
    void addSpecial(const std::string& path); // a device, a pipe or a socket
    void setReadable(const std::string& path, bool readable);
    void setCurrentDirectory(const std::string& path) { current_ = path; }
    // Empty: no home directory.
    void setHomeDirectory(const std::string& path) { home_ = path; }
    // How many times directory `path` was read.
    int reads(const std::string& path) const;

    bool readDirectory(const std::string& dir, std::vector<TFileEntry>& entries) override;
    std::string currentDirectory() override { return current_; }
    TFileKind kind(const std::string& path) override;
    std::string homeDirectory() override { return home_; }

private:
    struct Node {
        TFileEntry entry;
        bool readable = true;
        std::vector<std::string> children; // names, in the order added
        int reads = 0;
    };
    Node& add(const std::string& path, const TFileEntry& entry);

    std::map<std::string, Node> nodes_;
    std::string current_ = "/";
    std::string home_;
};
