#pragma once

#include <cstdint>
#include <string>

// One target of a default line: while item `triggerItem` of control `triggerControl` is in
// state `value` (1 marked or chosen, 0 not), control `target` holds `text` and is disabled
// and hidden with its label. A text that begins with '#' is the cluster word given by the
// number after it; any other text is given to the control as its text.
struct TDefaultDef {
    uint16_t target = 0;
    std::string text;
    uint16_t value = 0;
    uint16_t triggerItem = 0;
    uint16_t triggerControl = 0;
};
