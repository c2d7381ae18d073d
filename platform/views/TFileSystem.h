#pragma once

#include "platform/views/TFileEntry.h"

#include <string>
#include <vector>

// What the file dialog asks of the file system. Paths are absolute, in the file system's own
// bytes. The real implementation is TStandardFileSystem; tests use TMemoryFileSystem, whose
// listings do not depend on the machine.
class TFileSystem {
public:
    virtual ~TFileSystem() = default;

    // The entries of directory `dir` without "." and "..", in any order; false (and `entries`
    // left empty) when the directory cannot be read.
    virtual bool readDirectory(const std::string& dir, std::vector<TFileEntry>& entries) = 0;
    // The process's current directory, absolute; "/" when it cannot be found.
    virtual std::string currentDirectory() = 0;
    // What `path` is, following symbolic links.
    virtual TFileKind kind(const std::string& path) = 0;
    // The user's home directory, absolute, which a typed "~" stands for; empty when there is
    // none to go to.
    virtual std::string homeDirectory() = 0;

    bool exists(const std::string& path) { return kind(path) != TFileKind::none; }
    bool isDirectory(const std::string& path) { return kind(path) == TFileKind::directory; }

    // `path` made absolute against directory `base` and normalised by its text alone: no "."
    // or ".." components, no doubled or trailing "/" (except the root itself). Links are not
    // resolved, so ".." goes back the way the user came, as in a shell.
    static std::string absolute(const std::string& path, const std::string& base);
    std::string absolute(const std::string& path) { return absolute(path, currentDirectory()); }
    // The directory part of an absolute normalised path ("/" for "/a") and its last component.
    static std::string parentOf(const std::string& path);
    static std::string lastComponent(const std::string& path);

    // The file system of the machine, for dialogs given none.
    static TFileSystem& standard();
};
