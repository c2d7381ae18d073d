#pragma once

#include "programmer/shell/data/MessageNumbers.h"

#include <cstdint>

class TByteBuffer;
class TFieldList;
class TGroup;
class TOptionGroups;
class TView;

// What the option windows need of the application. TProgrammerApp implements it; tests
// implement it over a plain application with a fake message box.
class TOptionHost {
public:
    virtual ~TOptionHost() = default;

    // The lock-aware command helpers: a locked command is left alone.
    virtual void enableCommand(uint16_t command) = 0;
    virtual void disableCommand(uint16_t command) = 0;
    virtual bool commandEnabled(uint16_t command) = 0;
    // Shows the message as a box of `kind`; cmOK or cmCancel.
    virtual uint16_t showMessage(Msg message, int kind) = 0;
    // Where the windows are inserted, and the view their broadcasts go to.
    virtual TGroup& desktop() = 0;
    virtual TView& application() = 0;
    // The platform's check of a new view: the view, or nullptr when it was destroyed.
    virtual TView* validView(TView* view) = 0;
    virtual void outOfMemory() = 0;

    // Null until the start-up has built it.
    virtual TFieldList* fieldList() = 0;
    virtual TOptionGroups& optionGroups() = 0;
    // The codeplug image the field list stores into.
    virtual TByteBuffer& image() = 0;
};
