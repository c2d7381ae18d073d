#pragma once

#include "platform/views/TRect.h"

class TStatusLine;

// The creation routine of the programmer's status line: the last row of the screen, a
// TPortHintStatusLine whose keys depend on the help context. The bare desktop (0) shows the hot
// keys from F1 Help to F10 Exit; drag hints (1 to 999) and dialogs (1002 and up) offer F1;
// the help window (1000, 1001) offers its own keys.
TStatusLine* newProgrammerStatusLine(TRect screen);
