/*
 * Compares the include and link graph of a tree with its layer table and returns one text line per
 * disagreement. The include loop in run does double duty: it judges each include by itself and
 * gathers folder edges for checkCircles and pairs of parts for the set of uses. With a target
 * list, checkTargets adds the parts joined by links to that same set, and checkUnneededUses reads
 * it last, so it has to follow both. Parts are known by their address inside the table, so one
 * table object must serve the whole run.
 */
#include "tools/layers/TLayerCheck.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>

namespace {

std::string usesOf(const TLayerPart& part) {
    if (part.uses.empty()) {
        return part.name + " uses nothing";
    }
    std::string text = part.name + " uses";
    for (const std::string& used : part.uses) {
        text += " " + used;
    }
    return text;
}

void checkRows(const TLayerTable& table, const TSourceTree& tree, std::string_view tableName,
               std::vector<std::string>& out) {
    const auto& folders = tree.folders();
    const std::string where = std::string(tableName) + ":";
    for (const TLayerPart& part : table.parts()) {
        // The binary search relies on folders() being sorted; a part's name matches only a folder
        // spelled exactly like it.
        const bool exists = std::binary_search(folders.begin(), folders.end(), part.name);
        const std::string row = where + std::to_string(part.line) + ": ";
        if (part.planned && exists) {
            out.push_back(row + part.name + " exists now: drop \"planned\" from its row");
        } else if (!part.planned && !exists) {
            out.push_back(row + "there is no folder " + part.name +
                          " (a row for later code is marked planned)");
        }
    }
    // A set, so that a folder with many files is reported once, and in sorted order.
    std::set<std::string> homeless;
    for (const std::string& file : tree.files()) {
        if (table.partOf(file) == nullptr) {
            homeless.emplace(TLayerTable::folderOf(file));
        }
    }
    for (const std::string& folder : homeless) {
        out.push_back(folder + ": no part of " + std::string(tableName) +
                      " holds this folder; give it a row");
    }
}

// Folders that include each other, directly or round several: the strongly connected
// components of the folder graph, each reported with one circle through it.
void checkCircles(const std::map<std::string, std::map<std::string, std::string>>& edges,
                  std::vector<std::string>& out) {
    // Tarjan's algorithm: index numbers the folders in the order they are first met, and low is
    // the smallest number known to be reachable from a folder through folders still on the stack.
    // Folders stay on the stack until their whole component is known; onStack mirrors it for quick
    // lookup.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int counter = 0;
    std::vector<std::vector<std::string>> components;
    std::function<void(const std::string&)> connect = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto e = edges.find(v); e != edges.end()) {
            for (const auto& [w, witness] : e->second) {
                if (index.find(w) == index.end()) {
                    connect(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w) != 0) {
                    // Only a folder still on the stack can share v's component. One already taken
                    // off belongs to a finished component, and counting it would join folders that
                    // do not include each other.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // Nothing below v reaches further up the stack, so v and all that lies above it form one
        // component.
        if (low[v] == index[v]) {
            std::vector<std::string> component;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component.push_back(w);
            } while (w != v);
            // A component of one is no circle, since run records no edge from a folder to itself.
            if (component.size() > 1) {
                components.push_back(component);
            }
        }
    };
    for (const auto& [v, targets] : edges) {
        if (index.find(v) == index.end()) {
            connect(v);
        }
    }
    for (auto& component : components) {
        std::sort(component.begin(), component.end());
        const std::set<std::string> members(component.begin(), component.end());
        // The shortest way from the first folder back to itself inside the component.
        const std::string& start = component.front();
        // Breadth first from start: previous holds the folder each one was first reached from,
        // which makes the way back a shortest one. The search ends when an edge leads back to
        // start, and last is the folder that edge leaves. An empty last means not found yet; the
        // root folder's empty name cannot be mistaken for it, because it sorts first and would be
        // start itself.
        std::map<std::string, std::string> previous;
        std::deque<std::string> queue{start};
        std::string last;
        while (!queue.empty() && last.empty()) {
            const std::string v = queue.front();
            queue.pop_front();
            for (const auto& [w, witness] : edges.at(v)) {
                if (members.count(w) == 0) {
                    continue;
                }
                if (w == start) {
                    last = v;
                    break;
                }
                if (previous.emplace(w, v).second) {
                    queue.push_back(w);
                }
            }
        }
        std::vector<std::string> circle{start};
        // Walks back from last and puts each folder right behind start, which turns the order
        // round: with a -> b -> c -> a, last is c, the circle grows from a c to a b c, and start
        // is added again at the end.
        for (std::string v = last; v != start; v = previous.at(v)) {
            circle.insert(circle.begin() + 1, v);
        }
        circle.push_back(start);
        std::string text = "folders include each other: " + circle.front();
        for (std::size_t i = 1; i < circle.size(); ++i) {
            text += " -> " + circle[i] + " (" + edges.at(circle[i - 1]).at(circle[i]) + ")";
        }
        out.push_back(text);
    }
}

using TPartsUsed = std::map<const TLayerPart*, std::set<const TLayerPart*>>;

void checkTargets(const TLayerTable& table, const TTargetList& targets, std::string_view tableName,
                  TPartsUsed& used, std::vector<std::string>& out) {
    // Filled for every target before any link is judged, because a link may name a target that
    // comes later in the list.
    std::map<std::string, const TLayerPart*> partOfTarget;
    for (const TBuildTarget& target : targets.targets()) {
        const TLayerPart* part = nullptr;
        for (const std::string& source : target.sources) {
            const TLayerPart* p = table.partOf(source);
            if (p == nullptr) {
                continue;
            }
            // The first source that a part holds decides the target's part; each source of another
            // part is reported, and the target keeps the first.
            if (part != nullptr && p != part) {
                out.push_back("target " + target.name + " has files of " + part->name + " and of " +
                              p->name + " (" + source + "): a library belongs to one part");
                continue;
            }
            part = p;
        }
        if (part != nullptr) {
            partOfTarget[target.name] = part;
        }
    }
    for (const TBuildTarget& target : targets.targets()) {
        const auto from = partOfTarget.find(target.name);
        if (from == partOfTarget.end()) {
            continue;
        }
        for (const std::string& link : target.links) {
            // A link to a name that is no target here, or to a target without a part, is passed
            // over: there is no row to judge it by.
            const auto to = partOfTarget.find(link);
            if (to != partOfTarget.end() && to->second != from->second) {
                used[from->second].insert(to->second);
            }
            if (to != partOfTarget.end() && !table.mayUse(*from->second, *to->second)) {
                out.push_back("target " + target.name + " links " + link + ": " +
                              from->second->name + " may not use " + to->second->name + " (" +
                              std::string(tableName) + "; " + usesOf(*from->second) + ")");
            }
        }
    }
}

// An entry of a row that nothing needs: every include and link of the part is allowed without
// it. Such an entry lets later code reach a part no one meant it to.
void checkUnneededUses(const TLayerTable& table, const TPartsUsed& used, std::string_view tableName,
                       std::vector<std::string>& out) {
    for (const TLayerPart& part : table.parts()) {
        if (part.planned) {
            continue;
        }
        const auto found = used.find(&part);
        for (const std::string& entry : part.uses) {
            // All that the part could still reach if this entry were gone. The entry is needed
            // when some part in use is missing from that set. If a row uses B and C, B uses C, and
            // the code includes both, then C is reached through B and can go, while B is reached
            // through nothing else and stays. Comparing by name leaves out a second copy of the
            // same entry too.
            std::set<const TLayerPart*> others;
            for (const std::string& other : part.uses) {
                if (other != entry) {
                    const auto through = table.reachThrough(part, other);
                    others.insert(through.begin(), through.end());
                }
            }
            const bool needed =
                found != used.end() &&
                std::any_of(found->second.begin(), found->second.end(),
                            [&](const TLayerPart* target) { return others.count(target) == 0; });
            // An entry without a row was already reported when the table was resolved.
            if (!needed && table.find(entry) != nullptr) {
                out.push_back(std::string(tableName) + ":" + std::to_string(part.line) + ": " +
                              part.name + " uses " + entry +
                              ", which no include and no link needs: drop it from the row");
            }
        }
    }
}

} // namespace

std::vector<std::string> TLayerCheck::run(const TLayerTable& table, const TSourceTree& tree,
                                          const TTargetList* targets, std::string_view tableName) {
    std::vector<std::string> out;
    checkRows(table, tree, tableName, out);

    // From folder to included folder, with the place of the first such include as the witness that
    // a circle's message shows.
    std::map<std::string, std::map<std::string, std::string>> edges;
    TPartsUsed used;
    for (const TInclude& include : tree.includes()) {
        const std::string at = include.file + ":" + std::to_string(include.line);
        if (!include.found) {
            out.push_back(at + ": \"" + include.target +
                          "\" is no file of the repository named from its root");
            continue;
        }
        const TLayerPart* from = table.partOf(include.file);
        const TLayerPart* to = table.partOf(include.target);
        if (from != nullptr && to != nullptr && from != to) {
            used[from].insert(to);
        }
        if (from != nullptr && to == nullptr) {
            out.push_back(at + ": includes \"" + include.target + "\", which no part holds");
        } else if (from != nullptr && !table.mayUse(*from, *to)) {
            out.push_back(at + ": includes \"" + include.target + "\": " + from->name +
                          " may not include " + to->name + " (" + std::string(tableName) + "; " +
                          usesOf(*from) + ")");
        }
        // Edges join folders, not parts, and are recorded for allowed includes as well, so a
        // circle between two folders of one part is found although the table permits each include
        // in it.
        const std::string a(TLayerTable::folderOf(include.file));
        const std::string b(TLayerTable::folderOf(include.target));
        if (a != b) {
            edges[a].emplace(b, at);
            edges[b]; // every folder is a node
        }
    }
    checkCircles(edges, out);
    if (targets != nullptr) {
        checkTargets(table, *targets, tableName, used, out);
        // Without the link lines an entry may be needed by a link alone.
        checkUnneededUses(table, used, tableName, out);
    }
    return out;
}
