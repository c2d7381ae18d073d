#pragma once

#include "platform/views/TFileSystem.h"

// The machine's file system, through std::filesystem and stat(2).
class TStandardFileSystem : public TFileSystem {
public:
    bool readDirectory(const std::string& dir, std::vector<TFileEntry>& entries) override;
    std::string currentDirectory() override;
    TFileKind kind(const std::string& path) override;
    // HOME when it is absolute, else the password file's entry of the user.
    std::string homeDirectory() override;
};
