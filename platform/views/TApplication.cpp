/*
 * Empties the static history lists at both ends of the application's life; suspend and resume act
 * only on the mouse.
 */
#include "platform/views/TApplication.h"

#include "platform/views/THistoryList.h"

TApplication::TApplication(TPlatformContext& context, const TProgInit& init)
    : TProgram(context, init) {
    THistoryList::clear();
}

TApplication::~TApplication() {
    THistoryList::clear();
}

void TApplication::suspend() {
    suspendMouse();
}

void TApplication::resume() {
    resumeMouse();
}
