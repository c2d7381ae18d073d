#include "programmer/codeplug/tables/TControlTransfer.h"

#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TControlDef.h"

namespace {

// The item of a cluster a descriptor is asked about; items past a 16-bit word have none.
uint16_t itemMask(uint16_t i) {
    return i < 16 ? static_cast<uint16_t>(1u << i) : 0;
}

} // namespace

void TControlTransfer::load(const TControlDef& def, const TFieldList& fields, void* place,
                            std::size_t room) {
    for (uint16_t i = 0; i < def.itemCount(); ++i) {
        if (TFieldDescriptor* d = fields.find(static_cast<uint16_t>(def.id() + i))) {
            d->setItemMask(itemMask(i));
            d->get(place, room);
        }
    }
}

int TControlTransfer::store(const TControlDef& def, const TFieldList& fields, const void* place,
                            std::size_t room) {
    int corrected = 0;
    for (uint16_t i = 0; i < def.itemCount(); ++i) {
        if (TFieldDescriptor* d = fields.find(static_cast<uint16_t>(def.id() + i))) {
            d->setItemMask(itemMask(i));
            d->set(place, room);
            if (d->outOfRange()) {
                ++corrected;
            }
        }
    }
    return corrected;
}
