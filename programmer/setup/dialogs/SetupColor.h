#pragma once

#include "platform/views/ViewTypes.h"

class TProgrammerConfig;

// File, Configuration, Setup Color (Shift-F9): runs the dialog modally in the desktop on a
// copy of the application's current palette. Unless it ends with Cancel, the colours go into
// the configuration's palette of the current appPalette, the whole application (title line,
// menu bar and clock, desktop and windows, status line) is drawn again in them at once, and
// Vorpager.cfg is written with all three palettes. Cancel, Esc and Alt-F3 leave the screen and
// the file as they were. Returns the command that ended the dialog (cmCancel when it could not
// be made: the application's outOfMemory has then shown message 0).
ushort runSetupColor(TProgrammerConfig& config);
