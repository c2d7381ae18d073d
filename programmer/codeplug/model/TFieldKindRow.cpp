#include "programmer/codeplug/model/TFieldKindRow.h"

#include "programmer/codeplug/model/TAddressField.h"
#include "programmer/codeplug/model/TChoiceField.h"
#include "programmer/codeplug/model/TDigitTextField.h"
#include "programmer/codeplug/model/TFlagField.h"
#include "programmer/codeplug/model/TFrequencyField.h"
#include "programmer/codeplug/model/TGapChoiceField.h"
#include "programmer/codeplug/model/TInvertedFlagField.h"
#include "programmer/codeplug/model/TLevelField.h"
#include "programmer/codeplug/model/TMinuteChoiceField.h"
#include "programmer/codeplug/model/TNumberField.h"
#include "programmer/codeplug/model/TOneBasedChoiceField.h"
#include "programmer/codeplug/model/TOneBasedNumberField.h"
#include "programmer/codeplug/model/TReservedField.h"
#include "programmer/codeplug/model/TScaledChoiceField.h"
#include "programmer/codeplug/model/TScrambledTextField.h"
#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/codeplug/model/TTextField.h"
#include "programmer/codeplug/model/TWordNumberField.h"

#include <iterator>

namespace {

using Made = std::unique_ptr<TFieldDescriptor>;
using P = TFieldKindRow::TPlace;

// The descriptor classes by what their constructors take.
template <class Field>
Made flag(const P& p) {
    return std::make_unique<Field>(p.id, p.byte, p.bit, p.image);
}
template <class Field>
Made bits(const P& p) {
    return std::make_unique<Field>(p.id, p.byte, p.bit, p.width, p.image);
}
template <class Field>
Made limited(const P& p) {
    return std::make_unique<Field>(p.id, p.byte, p.bit, p.width, p.image, p.extra(0), p.extra(1));
}
template <class Field>
Made bytes(const P& p) {
    return std::make_unique<Field>(p.id, p.byte, p.width, p.image);
}
Made reserved(const P& p) {
    return std::make_unique<TReservedField>(p.byte, p.bit, p.width, p.image);
}
Made text(const P& p) {
    const std::string_view fill = p.line.field(5);
    return std::make_unique<TTextField>(p.id, p.byte, p.width, p.image,
                                        fill.empty() ? '\0' : fill[0]);
}
Made address(const P& p) {
    return std::make_unique<TAddressField>(p.id, p.byte, p.bit, p.width, p.image, p.extra(0),
                                           p.extra(1), p.extra(2), p.extra(3));
}

using R = TFieldKindRow;

// Indexed by the kind.
constexpr TFieldKindRow rows[] = {
    {fkReserved, R::wdAsGiven, 0, false, reserved},
    {fkFlag, R::wdOneBit, 0, false, flag<TFlagField>},
    {fkIndex, R::wdUpToAByte, 0, false, bits<TChoiceField>},
    {fkByteNumber, R::wdUpToAByte, 0, false, limited<TNumberField>},
    {fkText, R::wdWholeBytes, 0, true, text},
    {fkBcdFrequency, R::wdExactly, 32, true, bytes<TFrequencyField>},
    {fkIndexTimes60, R::wdUpToAByte, 0, false, bits<TMinuteChoiceField>},
    {fkIndexScaledBy48, R::wdUpToAByte, 0, false, bits<TScaledChoiceField>},
    {fkNumberMinusOne, R::wdUpToAByte, 0, false, limited<TOneBasedNumberField>},
    {fkIndexPlusOne, R::wdUpToAByte, 0, false, bits<TOneBasedChoiceField>},
    {fkScrambledText, R::wdWholeBytes, 0, true, bytes<TScrambledTextField>},
    {fkDisplayCodes, R::wdWholeBytes, 0, true, bytes<TDigitTextField>},
    {fkIndexWithGap, R::wdUpToAByte, 0, false, bits<TGapChoiceField>},
    {fkAddressCodewords, R::wdExactly, 64, false, address},
    {fkNumberTimes32Word, R::wdExactly, 16, false, limited<TWordNumberField>},
    {fkClockScaledLevel, R::wdUpToAByte, 0, false, limited<TLevelField>},
    {fkInvertedFlag, R::wdOneBit, 0, false, flag<TInvertedFlagField>},
};

constexpr bool inKindOrder() {
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        if (rows[k].kind != k) {
            return false;
        }
    }
    return true;
}
static_assert(inKindOrder(), "row k is the row of kind k");

} // namespace

uint32_t TFieldKindRow::TPlace::extra(int k) const {
    return static_cast<uint32_t>(line.number(static_cast<std::size_t>(5 + k)));
}

const TFieldKindRow* TFieldKindRow::find(int32_t kind) {
    return kind >= 0 && static_cast<std::size_t>(kind) < std::size(rows) ? &rows[kind] : nullptr;
}
