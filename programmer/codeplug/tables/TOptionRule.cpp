#include "programmer/codeplug/tables/TOptionRule.h"

#include "programmer/codeplug/model/TCapcode.h"
#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/codeplug/model/decimalLong.h"
#include "programmer/codeplug/tables/TFrameFromCodeRule.h"
#include "programmer/codeplug/tables/TFrameOnSelectRule.h"
#include "programmer/codeplug/tables/TMarkerRule.h"
#include "programmer/codeplug/tables/TOptionControls.h"
#include "programmer/codeplug/tables/TPhaseFromCodeRule.h"
#include "programmer/codeplug/tables/TPhaseOnSelectRule.h"

#include <string>

std::unique_ptr<TOptionRule> TOptionRule::parse(std::string_view rest) {
    TTableLine line(rest);
    const int32_t kind = line.number(0);
    std::size_t pairCount = 0;
    switch (kind) {
    case rkMarker:
        pairCount = 2;
        break;
    case rkPhaseFromCode:
    case rkPhaseOnSelect:
        pairCount = 3;
        break;
    case rkFrameFromCode:
    case rkFrameOnSelect:
        pairCount = 4;
        break;
    default:
        return nullptr;
    }
    std::array<TRulePair, 4> pairs{};
    for (std::size_t i = 0; i < pairCount; ++i) {
        pairs[i].control = static_cast<uint16_t>(line.number(1 + 2 * i));
        pairs[i].item = static_cast<uint16_t>(line.number(2 + 2 * i));
    }
    switch (kind) {
    case rkMarker:
        return std::make_unique<TMarkerRule>(pairs);
    case rkPhaseFromCode:
        return std::make_unique<TPhaseFromCodeRule>(pairs);
    case rkFrameFromCode:
        return std::make_unique<TFrameFromCodeRule>(pairs);
    case rkPhaseOnSelect:
        return std::make_unique<TPhaseOnSelectRule>(pairs);
    default:
        return std::make_unique<TFrameOnSelectRule>(pairs);
    }
}

bool TOptionRule::chosen(TOptionControls& window, const TRulePair& p) {
    return window.itemState(p.control, p.item) == 1;
}

uint32_t TOptionRule::address(TOptionControls& window, uint16_t control) {
    return static_cast<uint32_t>(decimalLong(window.controlText(control)));
}

void TOptionRule::givePhase(TOptionControls& window, uint16_t control, uint32_t address) {
    window.giveWord(control, TCapcode::defaultPhase(address));
}

void TOptionRule::giveFrame(TOptionControls& window, uint16_t control, uint32_t address) {
    window.giveText(control, std::to_string(TCapcode::defaultFrame(address)));
}
