#pragma once

#include "platform/views/TCluster.h"

// Check boxes: bit i of the value is item i's mark; pressing an item toggles it.
class TCheckBoxes : public TCluster {
public:
    TCheckBoxes(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}

    void draw() override;
    bool mark(int item) override;
    void press(int item) override;

    static inline const char* button = " [ ] ";
    static inline char check = 'X';

protected:
    TCheckBoxes(const TCheckBoxes& other) = default;
};
