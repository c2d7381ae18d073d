#include "programmer/codeplug/tables/TPhaseOnSelectRule.h"

void TPhaseOnSelectRule::apply(TOptionControls& window) const {
    if (chosen(window, pair(0))) {
        givePhase(window, pair(2).control, address(window, pair(1).control));
    }
}
