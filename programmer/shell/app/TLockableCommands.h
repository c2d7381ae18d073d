#pragma once

#include "platform/views/TCommandSet.h"
#include "platform/views/ViewTypes.h"

// The application's lock-aware enable and disable. A locked command stays disabled until it
// is unlocked, whatever enables it meanwhile: New Codeplug after the default codeplug failed
// to load, Help when there is no help file.
//
//     commands.disableAndLock(cmHelp);
//     commands.enable(cmHelp);           // nothing: still disabled
class TLockableCommands {
public:
    // The framework's enableCommand / disableCommand, unless the command is locked.
    void enable(ushort command);
    void disable(ushort command);
    void lock(ushort command) { locked_ += command; }
    void unlock(ushort command) { locked_ -= command; }
    bool isLocked(ushort command) const { return locked_.has(command); }
    // Every lock follows a disable of the same command.
    void disableAndLock(ushort command);

    const TCommandSet& locked() const { return locked_; }

private:
    TCommandSet locked_;
};
