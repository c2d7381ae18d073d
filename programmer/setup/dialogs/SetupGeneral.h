#pragma once

#include "platform/views/ViewTypes.h"

#include <functional>

class TProgrammerConfig;

// Enables (true) or disables (false) a command, the way its application does it.
using TCommandSwitch = std::function<void(ushort command, bool enable)>;

// File, Configuration, Setup General (F9): runs the dialog modally in the desktop, loaded
// from the configuration's settings. Ok hands the settings back, which writes Vorpager.cfg at
// once, and then switches Lock Programmer on when a password is now set, off when not.
// Cancel, Esc and Alt-F3 change nothing. Returns the command that ended the dialog (cmCancel
// when it could not be made: the application's outOfMemory has then shown message 0).
//
// The password line shows what was typed in this run (at start-up, at a lock, in this
// dialog) as asterisks; a stored password typed nowhere in this run shows as a fixed run of
// asterisks and stays as it is unless the line is edited. An emptied line removes it.
//
//     runSetupGeneral(config, [&](ushort c, bool on) { on ? enable(c) : disable(c); });
ushort runSetupGeneral(TProgrammerConfig& config, const TCommandSwitch& switchCommand);
