#pragma once

#include "platform/views/TCheckBoxes.h"

#include <cstddef>

// Check boxes whose item i is the option field helpCtx + i. The status hint and the help
// topic follow the highlighted item.
//
// Query mode (sfDefault set around the call):
//   getData(rec): rec holds a field id f on entry and receives 1 when item f - helpCtx is
//                 marked, else 0 (a 16-bit word);
//   setData(rec): appends, for every marked item in order, its text and " / " to the text
//                 already in rec. rec must have room for queryTextSize() more bytes.
class TFieldCheckBoxes : public TCheckBoxes {
public:
    TFieldCheckBoxes(const TRect& bounds, ushort aHelpCtx, TSItem* aStrings);
    TFieldCheckBoxes(const TFieldCheckBoxes& other) = default;

    void getData(void* rec) override;
    void setData(void* rec) override;

    int itemCount() const { return static_cast<int>(strings.size()); }
    // The most bytes a query-mode setData appends, its terminator included.
    std::size_t queryTextSize() const;
};
