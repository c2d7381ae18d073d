#include "programmer/codeplug/tables/TPhaseFromCodeRule.h"

void TPhaseFromCodeRule::apply(TOptionControls& window) const {
    if (chosen(window, pair(2))) {
        givePhase(window, pair(1).control, address(window, pair(0).control));
    }
}
