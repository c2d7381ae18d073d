#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One #include of a file of the tree.
struct TInclude {
    std::string file; // the including file, from the repository root
    int line = 0;
    std::string target; // as written between the quotes or angle brackets
    bool quoted = true;
    bool found = false; // target is a file of the repository, named from its root
};

// The C++ files below some folders of a repository and every #include they make. Quoted
// includes are the tree's own; an angle-bracket include counts only when it names a file of
// the repository from its root.
class TSourceTree {
public:
    static TSourceTree scan(const std::filesystem::path& root,
                            const std::vector<std::string>& folders);

    // Every C++ file (.h, .hpp, .cpp, .cc), from the root, sorted.
    const std::vector<std::string>& files() const { return files_; }
    // Every folder below the scanned ones that exists, files or not, sorted.
    const std::vector<std::string>& folders() const { return folders_; }
    const std::vector<TInclude>& includes() const { return includes_; }

private:
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    std::vector<TInclude> includes_;
};
