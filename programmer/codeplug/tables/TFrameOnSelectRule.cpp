#include "programmer/codeplug/tables/TFrameOnSelectRule.h"

void TFrameOnSelectRule::apply(TOptionControls& window) const {
    if (chosen(window, pair(0))) {
        const uint32_t code = address(window, pair(1).control);
        giveFrame(window, pair(2).control, code);
        giveFrame(window, pair(3).control, code);
    }
}
