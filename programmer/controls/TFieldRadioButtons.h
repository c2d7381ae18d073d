#pragma once

#include "platform/views/TRadioButtons.h"

#include <cstddef>

// Radio buttons holding one choice, the option field helpCtx; item i is named by the field
// id helpCtx + i in the rule lines. The status hint follows the highlighted item.
//
// Query mode (sfDefault set around the call):
//   getData(rec): rec holds a field id f on entry and receives 1 when item f - helpCtx is
//                 the chosen one, else 0 (a 16-bit word);
//   setData(rec): rec receives the text of the chosen item (empty when none is chosen);
//                 it must have room for queryTextSize() bytes.
class TFieldRadioButtons : public TRadioButtons {
public:
    TFieldRadioButtons(const TRect& bounds, ushort aHelpCtx, TSItem* aStrings);
    TFieldRadioButtons(const TFieldRadioButtons& other) = default;

    void getData(void* rec) override;
    void setData(void* rec) override;

    int itemCount() const { return static_cast<int>(strings.size()); }
    // The most bytes a query-mode setData writes, its terminator included.
    std::size_t queryTextSize() const;
};
