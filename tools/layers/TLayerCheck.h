#pragma once

#include "tools/layers/TLayerTable.h"
#include "tools/layers/TSourceTree.h"
#include "tools/layers/TTargetList.h"

#include <string>
#include <string_view>
#include <vector>

// Holds a tree to its layer table. Each finding is one line that names what to fix:
//
//     programmer/codeplug/model/TFieldList.cpp:3: includes "platform/views/TView.h":
//     programmer/codeplug/model may not include platform/views (docs/layers.txt;
//     programmer/codeplug/model uses nothing)
//
// It finds: a folder no part holds, a row whose folder is missing (or a planned one whose
// folder exists), an include that is no path from the repository root, an include the table
// does not allow, folders that include each other (directly or round several), and, with the
// build's targets, a target whose sources lie in two parts, one that links a library of a part
// its own may not use, and an entry of a row's uses that no include and no link needs.
class TLayerCheck {
public:
    static std::vector<std::string> run(const TLayerTable& table, const TSourceTree& tree,
                                        const TTargetList* targets, std::string_view tableName);
};
