#include "programmer/controls/TFieldControlFactory.h"

#include "platform/views/TSItem.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/controls/TAddressView.h"
#include "programmer/controls/TFieldCheckBoxes.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TFieldLabel.h"
#include "programmer/controls/TFieldRadioButtons.h"
#include "programmer/controls/TPictureInputLine.h"
#include "programmer/controls/TReadOnlyField.h"
#include "programmer/controls/TSecondAddressView.h"

namespace {

// The cluster takes the list and deletes it.
TSItem* itemList(const TControlDef& def) {
    // Built from the last item back, since each new TSItem is given the rest of the list: for
    // items A, B the loop makes B, then A in front of B, and returns A. No items give nullptr.
    TSItem* list = nullptr;
    const auto& items = def.items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        list = new TSItem(it->c_str(), list);
    }
    return list;
}

// The dynamic_cast gives null for a null prototype as well as for one of another class, so both
// cases end in a null result instead of a bad copy.
template <class T>
std::unique_ptr<TView> copyAs(const TView* prototype) {
    const auto* p = dynamic_cast<const T*>(prototype);
    return p != nullptr ? std::make_unique<T>(*p) : nullptr;
}

} // namespace

const TFieldControlFactory& TFieldControlFactory::instance() {
    static const TFieldControlFactory factory;
    return factory;
}

std::unique_ptr<TView> TFieldControlFactory::makeControl(const TControlDef& def) const {
    const TRect& r = def.bounds();
    const ushort id = def.id();
    const int n = def.length();
    switch (def.kind()) {
    case TControlDef::ckCheckBoxes:
        return std::make_unique<TFieldCheckBoxes>(r, id, itemList(def));
    case TControlDef::ckRadioButtons:
        return std::make_unique<TFieldRadioButtons>(r, id, itemList(def));
    // The buffer size counts the terminator, so a length of 9 asks for 10. A filter number outside
    // the table leaves the printable filter set by the constructor.
    case TControlDef::ckInputLine: {
        auto line = std::make_unique<TFieldInputLine>(r, n + 1, id, def.masked());
        line->setFilter(def.filter());
        return line;
    }
    case TControlDef::ckPictureInputLine:
        // The picture alone decides the length here; def.length() is not used.
        return std::make_unique<TPictureInputLine>(r, def.picture().c_str(), id);
    case TControlDef::ckReadOnlyText:
        return std::make_unique<TReadOnlyField>(r, static_cast<ushort>(n + 1), id);
    case TControlDef::ckAddressView:
        return std::make_unique<TAddressView>(r, static_cast<ushort>(n), def.tail().c_str(), id);
    case TControlDef::ckSecondAddressView:
        return std::make_unique<TSecondAddressView>(r, static_cast<ushort>(n), def.tail().c_str(),
                                                    id);
    default:
        return nullptr;
    }
}

std::unique_ptr<TView> TFieldControlFactory::makeLabel(const TControlDef& def) const {
    // Without a link the label ignores events.
    return std::make_unique<TFieldLabel>(def.labelBounds(), def.labelText().c_str(), nullptr,
                                         def.id());
}

std::unique_ptr<TView> TFieldControlFactory::copyControl(const TControlDef& def) const {
    const TView* p = def.control();
    switch (def.kind()) {
    case TControlDef::ckCheckBoxes:
        return copyAs<TFieldCheckBoxes>(p);
    case TControlDef::ckRadioButtons:
        return copyAs<TFieldRadioButtons>(p);
    case TControlDef::ckInputLine:
        return copyAs<TFieldInputLine>(p);
    case TControlDef::ckPictureInputLine:
        return copyAs<TPictureInputLine>(p);
    case TControlDef::ckReadOnlyText:
        return copyAs<TReadOnlyField>(p);
    case TControlDef::ckAddressView:
        return copyAs<TAddressView>(p);
    case TControlDef::ckSecondAddressView:
        return copyAs<TSecondAddressView>(p);
    default:
        return nullptr;
    }
}
