#pragma once

#include "platform/views/TView.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/codeplug/tables/TControlFactory.h"

#include <new>

// A factory that makes plain views (so that prototypes exist), or runs out of memory at the
// given call.
class PlainViews : public TControlFactory {
public:
    // The default -1 equals no call number, so such a factory does not throw.
    explicit PlainViews(int failAt = -1) : failAt_(failAt) {}

    std::unique_ptr<TView> makeControl(const TControlDef& def) const override {
        count();
        // Kind 5 and kinds outside 1 to 8 get no control, though makeLabel() still gives them a
        // label.
        return def.kind() >= 1 && def.kind() <= 8 && def.kind() != 5
                   ? std::make_unique<TView>(def.bounds())
                   : nullptr;
    }
    std::unique_ptr<TView> makeLabel(const TControlDef& def) const override {
        count();
        return std::make_unique<TView>(def.labelBounds());
    }
    std::unique_ptr<TView> copyControl(const TControlDef& def) const override {
        // Copies are not counted, so they do not shift the failing call.
        return std::make_unique<TView>(def.bounds());
    }
    mutable int calls = 0;

private:
    void count() const {
        // Compares the number of earlier calls and then counts this one: 0 fails the first call, 5
        // the sixth.
        if (calls++ == failAt_) {
            throw std::bad_alloc();
        }
    }
    int failAt_;
};
