/*
 * Reads the layer table and answers which part a file belongs to and whether one part may use
 * another. parse() collects the rows and then has resolve() check the names and work out what each
 * part reaches, directly or through others. Mistakes are added to the caller's list and reading
 * goes on, so a table comes back in any case and the list tells whether it can be relied on. Parts
 * are known by their position in parts_, which has to stay unchanged after resolve().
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

// The slash test keeps names with a common beginning apart: "a/b/c" lies within "a/b", but "a/bc"
// does not.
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
        // Without a '#', find gives npos and substr takes the whole line. A line with only a
        // comment has no words left and is skipped, so it does not interrupt a list.
        std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        // There is at least one word here, so line[0] exists.
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (!indented && w[0] == "scan") {
            table.scanned_.insert(table.scanned_.end(), w.begin() + 1, w.end());
            // A list does not continue across a scan or part line; the next indented line has to
            // name its keyword again.
            keyword.clear();
            continue;
        }
        if (!indented) {
            if (w[0] != "part" || w.size() < 2 || w.size() > 3 ||
                (w.size() == 3 && w[2] != "planned")) {
                errors.push_back(
                    located(source, number, "expected \"part NAME [planned]\" or \"scan\""));
                keyword.clear();
                continue;
            }
            TLayerPart part;
            part.name = w[1];
            // "a/b:x" is the part labelled x in folder a/b. Without a colon the folder is the
            // whole name.
            const std::size_t colon = part.name.find(':');
            part.folder = part.name.substr(0, colon);
            part.planned = w.size() == 3;
            part.line = number;
            if (part.folder.empty() || part.folder.front() == '/' || part.folder.back() == '/' ||
                (colon != std::string::npos && colon + 1 == part.name.size())) {
                errors.push_back(located(source, number, "\"" + part.name + "\" names no folder"));
            }
            if (table.find(part.name) != nullptr) {
                errors.push_back(located(source, number, "part " + part.name + " twice"));
            }
            // A row with an error is still added, so that its indented lines find their part. Of
            // two rows with the same name, find() returns the first.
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
        // "uses a b" sets the keyword and takes the words from position 1; a following line "c"
        // keeps the keyword and is taken from position 0, which gives a, b, c.
        if (w[0] == "files" || w[0] == "uses" || w[0] == "what") {
            keyword = w[0];
            first = 1;
        } else if (keyword.empty()) {
            errors.push_back(located(source, number, "expected files, uses or what"));
            continue;
        }
        if (keyword == "what") {
            std::string text;
            for (std::size_t k = first; k < w.size(); ++k) {
                text += (text.empty() ? "" : " ") + w[k];
            }
            // Puts one space between the pieces of a text spread over several lines, and none when
            // either side is empty.
            part.what += (part.what.empty() || text.empty() ? "" : " ") + text;
            continue;
        }
        std::vector<std::string>& list = keyword == "files" ? part.stems : part.uses;
        list.insert(list.end(), w.begin() + static_cast<std::ptrdiff_t>(first), w.end());
        if (keyword == "files" && part.name.find(':') == std::string::npos) {
            errors.push_back(located(source, number,
                                     "files belong to a FOLDER:LABEL part, not to " + part.name));
        }
    }
    // Waits for the last line, so that a row may use a part that is listed further down.
    table.resolve(source, errors);
    return table;
}

// Turns the used names into positions, reporting those that lead nowhere, and then fills reach_
// with everything a part gets to over any number of steps.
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
                // The distance from the first element is the part's position, the same number that
                // mayUse() computes.
                direct[i].push_back(static_cast<std::size_t>(target - parts_.data()));
            }
        }
        if (parts_[i].name.find(':') != std::string::npos && parts_[i].stems.empty()) {
            errors.push_back(located(source, parts_[i].line, parts_[i].name + " lists no files"));
        }
    }

    // Depth-first, so that a part used through itself is found with its path.
    reach_.assign(n, {});
    std::vector<int> state(n, 0); // 0 new, 1 on the path, 2 done
    std::vector<std::size_t> path;
    // Leaves a part only after everything it uses is done, so the sets it merges are complete. If
    // a uses b and b uses c, c ends with nothing, b with c, and a with b and c.
    std::function<void(std::size_t)> visit = [&](std::size_t i) {
        state[i] = 1;
        path.push_back(i);
        for (std::size_t j : direct[i]) {
            // A part still on the path is being used through itself. The step is reported and
            // dropped, which also keeps the recursion from running forever; a -> b -> a is printed
            // from where a stands on the path.
            if (state[j] == 1) {
                std::string cycle;
                for (auto k = std::find(path.begin(), path.end(), j); k != path.end(); ++k) {
                    cycle += parts_[*k].name + " -> ";
                }
                errors.push_back(
                    located(source, parts_[j].line,
                            "the table goes round in a circle: " + cycle + parts_[j].name));
                continue;
            }
            // A part finished earlier is not visited again; its set is just merged.
            if (state[j] == 0) {
                visit(j);
            }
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

// "a/b/c.h" gives "a/b", and a file at the root gives an empty folder. The result points into the
// caller's text and must not outlive it.
std::string_view TLayerTable::folderOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
}

std::string_view TLayerTable::stemOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    // Cuts at the first dot, so x.h, x.cpp and x.test.cpp share the stem "x".
    return name.substr(0, name.find('.'));
}

// The pointer leads into parts_ and would dangle if a row were added.
const TLayerPart* TLayerTable::find(std::string_view name) const {
    for (const TLayerPart& part : parts_) {
        if (part.name == name) {
            return &part;
        }
    }
    return nullptr;
}

// A part that lists the file wins at once, wherever its row stands. Otherwise the deepest folder
// wins: with rows a and a/b, the file a/b/c/x.h belongs to a/b. A labelled part without files
// matches nothing.
const TLayerPart* TLayerTable::partOf(std::string_view file) const {
    const std::string_view folder = folderOf(file);
    const std::string_view stem = stemOf(file);
    const TLayerPart* best = nullptr;
    for (const TLayerPart& part : parts_) {
        if (!part.stems.empty()) {
            // The folder has to be equal here, so a labelled part takes no files from subfolders.
            if (part.folder == folder &&
                std::find(part.stems.begin(), part.stems.end(), stem) != part.stems.end()) {
                return &part;
            }
        } else if (part.name.find(':') == std::string::npos && within(folder, part.folder) &&
                   (best == nullptr || part.folder.size() > best->folder.size())) {
            best = &part;
        }
    }
    return best;
}

// Both arguments have to be elements of this table, as find() and partOf() return them, because
// their position comes from their address; a copy will not do. The answer has a direction: that a
// may use b says nothing about b using a.
bool TLayerTable::mayUse(const TLayerPart& from, const TLayerPart& to) const {
    if (&from == &to) {
        return true;
    }
    const auto i = static_cast<std::size_t>(&from - parts_.data());
    const auto j = static_cast<std::size_t>(&to - parts_.data());
    // Without resolve() reach_ is empty, and the size test then answers no for two different
    // parts.
    return i < reach_.size() && reach_[i].count(j) != 0;
}
