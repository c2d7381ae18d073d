#include "programmer/codeplug/tables/TControlDef.h"

#include "platform/views/TView.h"
#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/codeplug/model/decimalLong.h"
#include "programmer/codeplug/tables/TControlFactory.h"
#include "programmer/codeplug/tables/TOptionControls.h"

#include <algorithm>

namespace {

// The built-in cascades are three deep; a table that named itself would otherwise recurse
// for ever.
constexpr int maxCascade = 16;

int32_t clampLength(int32_t n) {
    return std::clamp<int32_t>(n, 0, TControlDef::maxLength);
}

} // namespace

TControlDef::~TControlDef() {
    // A long chain is released one record at a time, not by recursion.
    std::unique_ptr<TControlDef> p = std::move(next_);
    while (p != nullptr) {
        p = std::move(p->next_);
    }
}

std::unique_ptr<TControlDef> TControlDef::parse(std::string_view text) {
    TTableLine line(text);
    if (line.count() < 9) {
        return nullptr;
    }
    std::unique_ptr<TControlDef> def(new TControlDef());
    def->group_ = static_cast<uint16_t>(line.number(0));
    def->kind_ = static_cast<uint16_t>(line.number(1));
    def->bounds_ = TRect(line.number(2), line.number(3), line.number(4), line.number(5));
    def->id_ = static_cast<uint16_t>(line.number(6));
    def->labelText_ = std::string(line.field(7));
    def->length_ = clampLength(line.number(8));
    switch (def->kind_) {
    case ckCheckBoxes:
    case ckRadioButtons:
        for (std::size_t i = 9; i < line.count(); ++i) {
            def->items_.emplace_back(line.field(i));
        }
        def->itemCount_ = static_cast<uint16_t>(def->items_.size());
        break;
    case ckInputLine:
        def->masked_ = static_cast<int16_t>(line.number(9));
        def->filter_ = static_cast<int16_t>(line.number(10));
        break;
    case ckPictureInputLine:
        def->picture_ = std::string(line.field(9).substr(0, maxLength));
        break;
    case ckAddressView:
    case ckSecondAddressView:
        def->tail_ = std::string(line.rest(9));
        break;
    default:
        break;
    }
    return def;
}

TRect TControlDef::labelBounds() const {
    const int l = static_cast<int>(labelText_.size());
    return TRect(bounds_.a.x, bounds_.a.y - 1, bounds_.a.x + l, bounds_.a.y);
}

void TControlDef::makePrototypes(const TControlFactory& factory) {
    factory_ = &factory;
    control_ = factory.makeControl(*this);
    label_ = factory.makeLabel(*this);
}

std::unique_ptr<TView> TControlDef::copyControl() const {
    if (factory_ == nullptr || control_ == nullptr) {
        return nullptr;
    }
    return factory_->copyControl(*this);
}

void TControlDef::append(std::unique_ptr<TControlDef> def) {
    TControlDef* p = this;
    while (p->next_ != nullptr) {
        p = p->next_.get();
    }
    p->next_ = std::move(def);
}

const TControlDef* TControlDef::find(uint16_t id) const {
    for (const TControlDef* p = this; p != nullptr; p = p->next()) {
        if (p->id_ == id) {
            return p;
        }
    }
    return nullptr;
}

bool TControlDef::evaluateDefaults(TOptionControls& window, uint16_t item) const {
    return evaluateDefaults(window, item, 0);
}

bool TControlDef::evaluateDefaults(TOptionControls& window, uint16_t item, int depth) const {
    bool matched = false;
    for (const TDefaultDef& d : defaults_) {
        if (d.triggerItem != item) {
            continue;
        }
        matched = true;
        if (!window.hasControl(d.triggerControl) || !window.hasControl(d.target)) {
            continue;
        }
        const int state = window.itemState(d.triggerControl, item);
        if (state == d.value) {
            if (!window.isDisabled(d.target)) {
                if (!d.text.empty() && d.text.front() == '#') {
                    window.giveWord(d.target, static_cast<uint16_t>(decimalLong(d.text.substr(1))));
                } else {
                    window.giveText(d.target, d.text);
                }
                window.setAvailable(d.target, false);
            }
        } else if (window.isDisabled(d.target)) {
            window.setAvailable(d.target, true);
        }
        const TControlDef* target = find(d.target);
        if (target != nullptr && depth < maxCascade) {
            for (uint16_t j = 0; j < target->itemCount(); ++j) {
                evaluateDefaults(window, static_cast<uint16_t>(d.target + j), depth + 1);
            }
        }
    }
    return matched;
}

void TControlDef::evaluateAllDefaults(TOptionControls& window) const {
    for (const TControlDef* def = this; def != nullptr; def = def->next()) {
        for (uint16_t i = 0; i < def->itemCount(); ++i) {
            evaluateDefaults(window, static_cast<uint16_t>(def->id() + i));
        }
    }
}

bool TControlDef::applyRules(TOptionControls& window, uint16_t item) const {
    bool matched = false;
    for (const auto& rule : rules_) {
        if (rule->trigger() == item) {
            matched = true;
            rule->apply(window);
        }
    }
    return matched;
}
