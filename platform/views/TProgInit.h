#pragma once

#include "platform/views/TRect.h"

class TStatusLine;
class TMenuBar;
class TDeskTop;

// The three creation routines an application gives its TProgram: each receives the whole
// screen and returns its view (or null for none). The default ones are TProgram's.
struct TProgInit {
    TProgInit();
    TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
              TDeskTop* (*cDeskTop)(TRect));

    TStatusLine* (*createStatusLine)(TRect);
    TMenuBar* (*createMenuBar)(TRect);
    TDeskTop* (*createDeskTop)(TRect);
};
