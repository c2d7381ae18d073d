#include "programmer/codeplug/tables/TFrameFromCodeRule.h"

void TFrameFromCodeRule::apply(TOptionControls& window) const {
    if (chosen(window, pair(2))) {
        const uint32_t code = address(window, pair(0).control);
        giveFrame(window, pair(1).control, code);
        giveFrame(window, pair(3).control, code);
    }
}
