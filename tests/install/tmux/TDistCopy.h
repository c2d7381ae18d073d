#pragma once

#include <filesystem>
#include <string>

// A temporary copy of the distribution directory (build/dist) and an empty home directory
// beside it, removed again at the end, so that an installation changes nothing in the build
// nor in the real home.
class TDistCopy {
public:
    TDistCopy();
    ~TDistCopy();
    TDistCopy(const TDistCopy&) = delete;
    TDistCopy& operator=(const TDistCopy&) = delete;

    bool ok() const { return ok_; }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path dist() const { return root_ / "dist"; }
    std::filesystem::path home() const { return root_ / "home"; }

    // A shell command that runs the copy's INSTALL.EXE in it with HOME at the home directory
    // and `environment` (NAME=value words), behind `prefix` (a command that runs it, such as
    // prlimit), prints "exit=<status>" and `after` (more shell) when it ends, then keeps the
    // pane open.
    std::string command(const std::string& environment = "", const std::string& prefix = "",
                        const std::string& after = "") const;

private:
    std::filesystem::path root_;
    bool ok_ = false;
};
