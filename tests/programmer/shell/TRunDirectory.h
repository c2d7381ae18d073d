#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A run directory of the programmer's own for one test: a fresh temporary directory holding
// copies of the companion files from the build's run directory, made the current directory
// for the test's lifetime. Nothing in the build's run directory changes.
class TRunDirectory {
public:
    // With the default codeplug and the EXEC file; the build's help file only when asked for.
    explicit TRunDirectory(bool withHelpFile = false);
    ~TRunDirectory();
    TRunDirectory(const TRunDirectory&) = delete;
    TRunDirectory& operator=(const TRunDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(std::string_view name) const { return path_ / name; }

    void write(std::string_view name, std::string_view bytes) const;
    // The whole file; empty when it cannot be read.
    std::string read(std::string_view name) const;
    void remove(std::string_view name) const;

    // An empty directory inside this one (to start the programmer from elsewhere).
    std::filesystem::path makeDirectory(std::string_view name) const;

private:
    std::filesystem::path saved_;
    std::filesystem::path path_;
};
