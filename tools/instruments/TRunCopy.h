#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A temporary copy of the programmer's run directory (the program, vorpager-cpg, the default
// codeplug, the EXEC file and the help file), removed again at the end, so that a run changes
// nothing in the build.
class TRunCopy {
public:
    TRunCopy();
    ~TRunCopy();
    TRunCopy(const TRunCopy&) = delete;
    TRunCopy& operator=(const TRunCopy&) = delete;

    bool ok() const { return ok_; }
    const std::filesystem::path& path() const { return path_; }
    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;

    // A shell command that runs the copy there with `arguments` and prints "exit=<status>"
    // when it ends, then keeps the pane open. `environment` is added to the program's
    // environment as NAME=value words ("VORPAGER_COM1=/tmp/x/COM1").
    std::string command(const std::string& arguments, const std::string& term = "tmux-256color",
                        const std::string& redirect = "",
                        const std::string& environment = "") const;

private:
    std::filesystem::path path_;
    bool ok_ = false;
};
