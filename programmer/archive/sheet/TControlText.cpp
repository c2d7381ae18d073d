#include "programmer/archive/sheet/TControlText.h"

#include "platform/views/TView.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/codeplug/tables/TControlTransfer.h"
#include "programmer/controls/TQueryMode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The control data record a control is loaded from: every field fits it.
constexpr std::size_t recordSize = 16;

// Room for what the control writes in query mode: its record and a terminator, or for a
// cluster every item text with " / ".
std::size_t queryRoom(const TControlDef& def, TView& control) {
    std::size_t items = 1;
    for (const std::string& item : def.items()) {
        items += item.size() + 3;
    }
    return std::max<std::size_t>(control.dataSize() + 2, items);
}

} // namespace

std::unique_ptr<TView> TControlText::loaded(const TControlDef& def, const TFieldList& fields) {
    std::unique_ptr<TView> control = def.copyControl();
    if (control) {
        std::vector<char> record(std::max<std::size_t>(recordSize, control->dataSize()), '\0');
        TControlTransfer::load(def, fields, record.data(), record.size());
        control->setData(record.data());
    }
    return control;
}

std::string TControlText::of(const TControlDef& def, const TFieldList& fields) {
    const std::unique_ptr<TView> control = loaded(def, fields);
    if (!control) {
        return {};
    }
    std::vector<char> shown(queryRoom(def, *control), '\0');
    {
        TQueryMode query(*control);
        control->setData(shown.data());
    }
    return std::string(shown.data(), strnlen(shown.data(), shown.size()));
}
