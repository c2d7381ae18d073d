#pragma once

#include "platform/views/TCluster.h"

// Radio buttons: the value is the index of the chosen item, and moving the highlight chooses.
class TRadioButtons : public TCluster {
public:
    TRadioButtons(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}

    void draw() override;
    bool mark(int item) override;
    void movedTo(int item) override;
    void press(int item) override;
    void setData(void* rec) override;

    static inline const char* button = " ( ) ";
    static inline char bullet = '\x07';

protected:
    TRadioButtons(const TRadioButtons& other) = default;
};
