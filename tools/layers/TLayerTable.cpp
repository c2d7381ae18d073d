/*
 * Reads the layer table from text and answers which part holds a file and which parts a part may
 * use. parse fills the rows line by line and then calls resolve, which follows the uses entries to
 * the end and stores the result in reach_; mayUse and reachThrough only look it up there. Mistakes
 * are added to errors and reading goes on, so one run shows them all. reach_ holds indexes into
 * parts_, so the order of the rows must not change after resolve.
 */
#include "tools/layers/TLayerTable.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

std::string located(std::string_view source, int line, const std::string& message) {
    return std::string(source) + ":" + std::to_string(line) + ": " + message;
}

// The slash test keeps sibling names apart: "a/bc" starts with "a/b" but does not lie within it.
bool within(std::string_view folder, std::string_view outer) {
    return folder == outer || (folder.size() > outer.size() && folder.starts_with(outer) &&
                               folder[outer.size()] == '/');
}

} // namespace

TLayerTable TLayerTable::parse(std::string_view text, std::string_view source,
                               std::vector<std::string>& errors) {
    TLayerTable table;
    std::istringstream in{std::string(text)};
    std::string keyword; // the word the current indented line goes on with
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // The comment is cut off first, so a line with nothing else counts as blank. Past the
        // check below, the line has at least one character and line[0] may be read.
        std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (!indented && w[0] == "scan") {
            table.scanned_.insert(table.scanned_.end(), w.begin() + 1, w.end());
            keyword.clear();
            continue;
        }
        if (!indented) {
            if (w[0] != "part" || w.size() < 2 || w.size() > 3 ||
                (w.size() == 3 && w[2] != "planned")) {
                errors.push_back(
                    located(source, number, "expected \"part NAME [planned]\" or \"scan\""));
                // Without this, a continuation line after the bad one would be added to the list
                // of the row before.
                keyword.clear();
                continue;
            }
            TLayerPart part;
            part.name = w[1];
            part.planned = w.size() == 3;
            part.line = number;
            // A part is a folder: two layers in one folder are told apart by nothing a reader
            // sees, so the table has no way to say it.
            if (part.name.front() == '/' || part.name.back() == '/' ||
                part.name.find(':') != std::string::npos) {
                errors.push_back(located(source, number, "\"" + part.name + "\" names no folder"));
            }
            if (table.find(part.name) != nullptr) {
                errors.push_back(located(source, number, "part " + part.name + " twice"));
            }
            // A row with a bad or repeated name is kept, so that its own lines have a place to go.
            // Of two rows with one name, find and partOf return the first.
            table.parts_.push_back(std::move(part));
            keyword.clear();
            continue;
        }
        if (table.parts_.empty()) {
            errors.push_back(located(source, number, "an indented line before the first part"));
            continue;
        }
        TLayerPart& part = table.parts_.back();
        std::size_t first = 0;
        // The keyword stays in force over blank lines and comments: "uses a b" followed by an
        // indented "c" gives a, b and c. A continuation line of a description therefore must not
        // begin with uses, what or files.
        if (w[0] == "uses" || w[0] == "what") {
            keyword = w[0];
            first = 1;
        } else if (w[0] == "files") {
            errors.push_back(located(source, number,
                                     "a part is a whole folder: give the files a folder of their "
                                     "own instead of a files list"));
            keyword.clear();
            continue;
        } else if (keyword.empty()) {
            errors.push_back(located(source, number, "expected uses or what"));
            continue;
        }
        if (keyword == "what") {
            std::string text;
            for (std::size_t k = first; k < w.size(); ++k) {
                text += (text.empty() ? "" : " ") + w[k];
            }
            part.what += (part.what.empty() || text.empty() ? "" : " ") + text;
            continue;
        }
        part.uses.insert(part.uses.end(), w.begin() + static_cast<std::ptrdiff_t>(first), w.end());
    }
    // Waits for the last line because a row may use a part that is defined further down.
    table.resolve(source, errors);
    return table;
}

void TLayerTable::resolve(std::string_view source, std::vector<std::string>& errors) {
    const std::size_t n = parts_.size();
    std::vector<std::vector<std::size_t>> direct(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (const std::string& used : parts_[i].uses) {
            const TLayerPart* target = find(used);
            if (target == nullptr) {
                errors.push_back(located(source, parts_[i].line,
                                         parts_[i].name + " uses " + used + ", which has no row"));
            } else if (target == &parts_[i]) {
                errors.push_back(located(source, parts_[i].line, parts_[i].name + " uses itself"));
            } else {
                // The address of a part less the start of parts_ is its index.
                direct[i].push_back(static_cast<std::size_t>(target - parts_.data()));
            }
        }
    }

    // Depth-first, so that a part used through itself is found with its path.
    reach_.assign(n, {});
    std::vector<int> state(n, 0); // 0 new, 1 on the path, 2 done
    std::vector<std::size_t> path;
    std::function<void(std::size_t)> visit = [&](std::size_t i) {
        state[i] = 1;
        path.push_back(i);
        for (std::size_t j : direct[i]) {
            if (state[j] == 1) {
                std::string cycle;
                // Starts at j, leaving out the rows that merely lead to the circle: with the path
                // A, B, C and C using B, the text is B -> C -> B.
                for (auto k = std::find(path.begin(), path.end(), j); k != path.end(); ++k) {
                    cycle += parts_[*k].name + " -> ";
                }
                errors.push_back(
                    located(source, parts_[j].line,
                            "the table goes round in a circle: " + cycle + parts_[j].name));
                // reach_[j] is still being built here, so the entry that closes the circle adds
                // nothing to reach_[i].
                continue;
            }
            if (state[j] == 0) {
                visit(j);
            }
            // j is done by now and its set complete, so one union is enough. If A uses B and B
            // uses C, C gets the empty set, B gets C, and A gets B and C.
            reach_[i].insert(j);
            reach_[i].insert(reach_[j].begin(), reach_[j].end());
        }
        path.pop_back();
        state[i] = 2;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (state[i] == 0) {
            visit(i);
        }
    }
}

// The result points into the caller's characters and is valid only as long as they are.
std::string_view TLayerTable::folderOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
}

const TLayerPart* TLayerTable::find(std::string_view name) const {
    for (const TLayerPart& part : parts_) {
        if (part.name == name) {
            return &part;
        }
    }
    return nullptr;
}

// The longest name wins: with parts "a" and "a/b", the file "a/b/c/X.h" goes to "a/b". A file in
// the root has the empty folder, which lies within no part.
const TLayerPart* TLayerTable::partOf(std::string_view file) const {
    const std::string_view folder = folderOf(file);
    const TLayerPart* best = nullptr;
    for (const TLayerPart& part : parts_) {
        if (within(folder, part.name) &&
            (best == nullptr || part.name.size() > best->name.size())) {
            best = &part;
        }
    }
    return best;
}

// Both arguments must be elements of this table's own parts_, as returned by find, partOf or
// parts(); a copy of a row has an address that gives no valid index.
bool TLayerTable::mayUse(const TLayerPart& from, const TLayerPart& to) const {
    if (&from == &to) {
        return true;
    }
    const auto i = static_cast<std::size_t>(&from - parts_.data());
    const auto j = static_cast<std::size_t>(&to - parts_.data());
    return i < reach_.size() && reach_[i].count(j) != 0;
}

// Looks only at the row as written: a part that is reached through another entry, but not named in
// the row, gives the empty set.
std::set<const TLayerPart*> TLayerTable::reachThrough(const TLayerPart& from,
                                                      std::string_view used) const {
    std::set<const TLayerPart*> out;
    if (std::find(from.uses.begin(), from.uses.end(), used) == from.uses.end()) {
        return out;
    }
    const TLayerPart* entry = find(used);
    if (entry == nullptr || entry == &from) {
        return out;
    }
    out.insert(entry);
    const auto j = static_cast<std::size_t>(entry - parts_.data());
    if (j < reach_.size()) {
        for (std::size_t k : reach_[j]) {
            out.insert(&parts_[k]);
        }
    }
    return out;
}
