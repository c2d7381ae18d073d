/*
 * Walks the given folders below a root, then reads each C++ file found there for its include
 * lines. Files are sorted before they are read, so the includes come out in file order and then
 * line order. Paths are kept relative to the root with forward slashes, which lets them be
 * compared with names from the layer table.
 */
#include "tools/layers/TSourceTree.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

} // namespace

TSourceTree TSourceTree::scan(const fs::path& root, const std::vector<std::string>& folders) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    TSourceTree tree;
    for (const std::string& folder : folders) {
        std::error_code error;
        // A folder that does not exist is passed over without an error, so the list may name
        // folders still to come.
        if (!fs::is_directory(root / folder, error)) {
            continue;
        }
        tree.folders_.push_back(folder);
        for (auto it = fs::recursive_directory_iterator(root / folder, error);
             it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (it->is_directory(error)) {
                if (name.starts_with(".")) {
                    // Keeps the walk out of folders such as ".git"; the folder itself is not
                    // listed either.
                    it.disable_recursion_pending();
                } else {
                    tree.folders_.push_back(it->path().lexically_relative(root).generic_string());
                }
                continue;
            }
            if (it->is_regular_file(error) && isSource(it->path())) {
                tree.files_.push_back(it->path().lexically_relative(root).generic_string());
            }
        }
    }
    std::sort(tree.files_.begin(), tree.files_.end());
    std::sort(tree.folders_.begin(), tree.folders_.end());

    for (const std::string& file : tree.files_) {
        std::ifstream in(root / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) {
                continue;
            }
            TInclude include;
            include.file = file;
            include.line = number;
            include.target = match[2].str();
            include.quoted = match[1].str() == "\"";
            std::error_code error;
            include.found = fs::is_regular_file(root / include.target, error);
            // A system header such as <vector> is dropped unless ROOT/vector is a file, while a
            // quoted include stays even when nothing was found at its target.
            if (include.quoted || include.found) {
                tree.includes_.push_back(std::move(include));
            }
        }
    }
    return tree;
}
