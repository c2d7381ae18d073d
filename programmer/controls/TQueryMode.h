#pragma once

#include "platform/views/TView.h"

// Puts a field control in query mode for the getData or setData calls made while it lives:
// sfDefault is set on construction and cleared again on destruction.
//
//     uint16_t rec = 3047;                       // is Phase C chosen?
//     { TQueryMode q(*phase); phase->getData(&rec); }
class TQueryMode {
public:
    explicit TQueryMode(TView& view) : view_(view) { view_.setState(sfDefault, true); }
    ~TQueryMode() { view_.setState(sfDefault, false); }
    TQueryMode(const TQueryMode&) = delete;
    TQueryMode& operator=(const TQueryMode&) = delete;

private:
    TView& view_;
};
