#pragma once

#include <cstddef>

class TControlDef;
class TView;

// One control of an open option window: its dialog line, the window's copy of the control,
// its label, and where its data lies in the window's data record.
struct TPlacedControl {
    const TControlDef* def = nullptr;
    TView* view = nullptr;
    TView* label = nullptr;
    std::size_t offset = 0;
    std::size_t size = 0;
};
