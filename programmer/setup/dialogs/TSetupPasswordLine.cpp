#include "programmer/setup/dialogs/TSetupPasswordLine.h"

#include "programmer/shell/data/Commands.h"

#include <algorithm>
#include <cstring>
#include <string.h>
#include <string>
#include <string_view>

TSetupPasswordLine::TSetupPasswordLine(const TRect& bounds)
    : TFieldInputLine(bounds, bufferSize, hcSetupPassword, 1) {
    setFilter(cfAlnumSpace);
}

// explicit_bzero is not optimised away, as a memset before the memory is freed may be.
TSetupPasswordLine::~TSetupPasswordLine() {
    ::explicit_bzero(data, static_cast<std::size_t>(maxLen) + 1);
}

void TSetupPasswordLine::showStoredPassword() {
    std::memset(data, 0, static_cast<std::size_t>(maxLen) + 1);
    std::memset(data, standIn, standInLength);
    standing_ = true;
    selectAll(true);
    drawView();
}

void TSetupPasswordLine::setData(void* rec) {
    TFieldInputLine::setData(rec);
    if ((state & sfDefault) == 0) {
        standing_ = false;
    }
}

void TSetupPasswordLine::handleEvent(TEvent& event) {
    TFieldInputLine::handleEvent(event);
    // Compared after the base class has acted, so a cursor key leaves the flag alone.
    if (standing_ && std::string_view(data) != std::string(standInLength, standIn)) {
        dropStandIns();
    }
}

// What remains once the stand-ins are gone is what the edit typed, in its order.
void TSetupPasswordLine::dropStandIns() {
    char* end = std::remove(data, data + std::strlen(data), standIn);
    std::fill(end, data + maxLen + 1, '\0');
    standing_ = false;
    curPos = static_cast<int>(end - data);
    firstPos = 0;
    selStart = selEnd = 0;
    drawView();
}
