// Holds the tree to its layer table: every #include and, with the build's target list, every
// link of a library.
//
//     layercheck ROOT TABLE [TARGETS]
//
// ROOT is the repository, TABLE the layer table (docs/layers.txt) and TARGETS the list CMake
// writes into the build tree (layers/targets.txt). Prints one line per finding and ends with
// 1 when there is any, 2 when a file cannot be read, 0 when the tree keeps its table.

#include "tools/layers/TLayerCheck.h"
#include "tools/layers/TLayerTable.h"
#include "tools/layers/TSourceTree.h"
#include "tools/layers/TTargetList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: layercheck ROOT TABLE [TARGETS]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path tablePath = argv[2];
    const std::optional<std::string> tableText = readFile(tablePath);
    if (!tableText) {
        std::fprintf(stderr, "layercheck: cannot read %s\n", argv[2]);
        return 2;
    }
    const std::filesystem::path shown = tablePath.lexically_proximate(root);
    std::vector<std::string> findings;
    const TLayerTable table = TLayerTable::parse(*tableText, shown.generic_string(), findings);
    const TSourceTree tree = TSourceTree::scan(root, table.scanned());

    std::optional<TTargetList> targets;
    if (argc == 4) {
        const std::optional<std::string> targetText = readFile(argv[3]);
        if (!targetText) {
            std::fprintf(stderr, "layercheck: cannot read %s\n", argv[3]);
            return 2;
        }
        targets = TTargetList::parse(*targetText, root);
    }
    for (std::string& finding :
         TLayerCheck::run(table, tree, targets ? &*targets : nullptr, shown.generic_string())) {
        findings.push_back(std::move(finding));
    }
    for (const std::string& finding : findings) {
        std::printf("%s\n", finding.c_str());
    }
    if (!findings.empty()) {
        std::printf("layercheck: %zu finding(s); the layers are described in docs/layers.md\n",
                    findings.size());
        return 1;
    }
    std::printf("layercheck: %zu files, %zu includes and %zu targets keep %s\n",
                tree.files().size(), tree.includes().size(),
                targets ? targets->targets().size() : std::size_t(0),
                shown.generic_string().c_str());
    return 0;
}
