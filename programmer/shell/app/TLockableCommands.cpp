/*
 * Passes enable and disable requests to the framework only for commands that are not locked.
 */
#include "programmer/shell/app/TLockableCommands.h"

#include "platform/views/TView.h"

void TLockableCommands::enable(ushort command) {
    if (!isLocked(command)) {
        TView::enableCommand(command);
    }
}

void TLockableCommands::disable(ushort command) {
    if (!isLocked(command)) {
        TView::disableCommand(command);
    }
}

void TLockableCommands::disableAndLock(ushort command) {
    // Has to come before the lock, since disable() ignores a locked command.
    disable(command);
    lock(command);
}
