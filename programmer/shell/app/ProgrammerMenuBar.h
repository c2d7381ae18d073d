#pragma once

#include "platform/views/TRect.h"

class TMenuBar;

// The creation routine of the programmer's menu bar: row 1 of the screen (below the title
// line), with the File, Options, Read/Program and Windows menus, their hot keys and the help
// context of every entry.
TMenuBar* newProgrammerMenuBar(TRect screen);
