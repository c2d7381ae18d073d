/*
 * Fills the three creation pointers, from TProgram's static routines or from the caller's own, for
 * the TProgram constructor to call.
 */
#include "platform/views/TProgInit.h"

#include "platform/views/TProgram.h"

TProgInit::TProgInit()
    : createStatusLine(&TProgram::initStatusLine), createMenuBar(&TProgram::initMenuBar),
      createDeskTop(&TProgram::initDeskTop) {}

TProgInit::TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
                     TDeskTop* (*cDeskTop)(TRect))
    : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {}
