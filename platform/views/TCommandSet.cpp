/*
 * Adds or removes a single command, ignoring numbers outside 0 to 255, for which std::bitset would
 * throw.
 */
#include "platform/views/TCommandSet.h"

void TCommandSet::enableCmd(int cmd) {
    if (cmd >= 0 && cmd < 256) {
        bits_.set(cmd);
    }
}

void TCommandSet::disableCmd(int cmd) {
    if (cmd >= 0 && cmd < 256) {
        bits_.reset(cmd);
    }
}
