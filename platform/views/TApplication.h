#pragma once

#include "platform/views/TProgram.h"

// The application base a program derives from: a TProgram that also owns the history lists
// of the input lines for its lifetime.
class TApplication : public TProgram {
public:
    explicit TApplication(TPlatformContext& context, const TProgInit& init = TProgInit());
    ~TApplication() override;

    virtual void suspend();
    virtual void resume();
};
