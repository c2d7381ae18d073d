#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

// One row of the layer table: a folder of the tree and the parts it builds on. A part holds
// its folder and every folder below it that no deeper part holds.
struct TLayerPart {
    std::string name; // the folder, from the repository root ("programmer/pager/service")
    std::vector<std::string> uses; // as written: the parts it builds on directly
    std::string what;
    bool planned = false; // no folder yet: the row says where later code goes
    int line = 0;         // of its "part" line in the table
};

// The layer table (docs/layers.txt):
//
//     scan programmer platform tests
//     part programmer/archive/file
//       what  the archive file
//       uses  programmer/codeplug/model platform/dos
//     part programmer/help planned
//       uses  programmer/shell/data
//
// A line that begins with "part" starts a row; indented lines give its "uses" and "what"; an
// indented line without one of these words goes on with the previous one. "scan"
// names the folders whose files are held to the table. "#" starts a comment. A part may use what
// the parts it uses may use, and so on down.
class TLayerTable {
public:
    // Parses the table; every mistake in it is added to errors as "docs/layers.txt:LINE: ...",
    // `source` standing for the file name.
    static TLayerTable parse(std::string_view text, std::string_view source,
                             std::vector<std::string>& errors);

    const std::vector<TLayerPart>& parts() const { return parts_; }
    // The folders (from the repository root) whose C++ files the table governs.
    const std::vector<std::string>& scanned() const { return scanned_; }
    const TLayerPart* find(std::string_view name) const;
    // The part that holds a file (a path from the repository root); nullptr when none does.
    const TLayerPart* partOf(std::string_view file) const;
    // Whether files of `from` may include files of `to`: the same part, or one it uses
    // directly or through others.
    bool mayUse(const TLayerPart& from, const TLayerPart& to) const;
    // The parts that `from` may use through its entry `used` alone: that part and all it may
    // use. Empty when `used` is no entry of its row.
    std::set<const TLayerPart*> reachThrough(const TLayerPart& from, std::string_view used) const;

    // "a/b/C.h" -> "a/b"; "C.h" -> "".
    static std::string_view folderOf(std::string_view file);

private:
    void resolve(std::string_view source, std::vector<std::string>& errors);

    std::vector<TLayerPart> parts_;
    std::vector<std::string> scanned_;
    // For each part (by index), every part it may use.
    std::vector<std::set<std::size_t>> reach_;
};
