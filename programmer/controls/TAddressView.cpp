#include "programmer/controls/TAddressView.h"

#include "platform/views/TCluster.h"
#include "platform/views/TGroup.h"
#include "programmer/codeplug/model/TCapcode.h"
#include "programmer/codeplug/model/TTableLine.h"
#include "programmer/codeplug/model/decimalLong.h"
#include "programmer/controls/ReadOnlyPalette.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Room for any form of any value: three 16-bit numbers, a letter and a 32-bit address.
constexpr std::size_t workSize = 48;

} // namespace

TAddressView::TAddressView(const TRect& bounds, ushort width, const char* fieldIds, ushort aHelpCtx)
    : TDynamicText(bounds, static_cast<ushort>(width + 1), aHelpCtx) {
    if (fieldIds != nullptr) {
        TTableLine line(fieldIds);
        const int32_t count = line.number(0);
        // The loop ends at the stated count or the last field present, whichever comes first, so a
        // count that is too large adds no ids.
        for (int32_t i = 1; i <= count && static_cast<std::size_t>(i) < line.count(); ++i) {
            ids_.push_back(static_cast<uint16_t>(line.number(static_cast<std::size_t>(i))));
        }
    }
}

TPalette& TAddressView::getPalette() const {
    // The array size includes the literal's terminator, which is no palette entry.
    static TPalette palette(cpReadOnly, sizeof(cpReadOnly) - 1);
    return palette;
}

TView* TAddressView::control(uint16_t id) {
    if (owner == nullptr || id == 0) {
        return nullptr;
    }
    return owner->firstThatView([id](TView* p) { return p->helpCtx == id; });
}

int32_t TAddressView::valueOf(uint16_t id) {
    TView* p = control(id);
    // A view that finds itself under a listed id counts as 0 instead of reading its own data.
    if (p == nullptr || p == this) {
        return 0;
    }
    if (auto* cluster = dynamic_cast<TCluster*>(p)) {
        return cluster->value;
    }
    const ushort size = p->dataSize();
    if (size == 0) {
        return 0;
    }
    // The extra zero byte ends the string even when the control fills its whole record.
    std::string record(static_cast<std::size_t>(size) + 1, '\0');
    p->getData(record.data());
    return decimalLong(std::string_view(record.c_str()));
}

// Out must already be terminated, since the address goes after its current end. 1234 is written as
// "0001234" and 2101249 as "002101249".
void TAddressView::appendAddress(char* out, std::size_t room, int32_t address) {
    const std::size_t used = std::strlen(out);
    std::snprintf(out + used, room - used, address < longAddress ? "%07ld" : "%09ld",
                  static_cast<long>(address));
}

void TAddressView::fill(const char* text) {
    char* b = buffer();
    const std::size_t n = std::min<std::size_t>(std::strlen(text), length());
    std::memcpy(b, text, n);
    std::memset(b + n, ' ', length() - n);
}

// A nonzero type goes straight to the long form; type 0 tries the short form, which can still fall
// back to the long one.
void TAddressView::getText(char* dst) {
    clear('\0');
    const int32_t address = valueAt(0);
    const auto frame = static_cast<int16_t>(valueAt(1));
    const auto phase = static_cast<uint16_t>(valueAt(2));
    const auto battery = static_cast<int16_t>(valueAt(3));
    const auto type = static_cast<uint16_t>(valueAt(4));
    if (type == 0) {
        formatShort(address, frame, phase, battery);
    } else {
        formatLong(address, frame, phase, battery);
    }
    TDynamicText::getText(dst);
}

// Skips the leading battery or frame digits and judges by the next character: 'A' sorts before
// 'U', while the long form's U to X do not. Text without such a character, even empty text, counts
// as short.
bool TAddressView::showsShortForm() {
    const std::string t = text();
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        ++i;
    }
    return i == t.size() || static_cast<unsigned char>(t[i]) < 'U';
}

bool TAddressView::matchesShortForm(int32_t address, int16_t frame, uint16_t phase) {
    const auto code = static_cast<uint32_t>(address);
    return TCapcode::defaultFrame(code) == frame && TCapcode::defaultPhase(code) == phase;
}

void TAddressView::formatShort(int32_t address, int16_t frame, uint16_t phase, int16_t battery) {
    if (!matchesShortForm(address, frame, phase)) {
        formatLong(address, frame, phase, battery);
        return;
    }
    // The zeroed array keeps the prefix terminated for appendAddress. Battery 2 with address
    // 1234567 gives "2A1234567"; battery 4 gives "A1234567".
    char work[workSize] = {};
    std::size_t n = 0;
    if (battery != 4) {
        work[n++] = static_cast<char>('0' + battery);
    }
    work[n] = letter();
    appendAddress(work, sizeof work, address);
    fill(work);
}

// Frame 12, battery 4, phase 1 and address 1234567 give "0124V1234567".
void TAddressView::formatLong(int32_t address, int16_t frame, uint16_t phase, int16_t battery) {
    static constexpr char phaseLetters[] = "UVWX";
    const char letter = phase < 4 ? phaseLetters[phase] : '?';
    char work[workSize] = {};
    std::snprintf(work, sizeof work, "%03d%01d%c", frame, battery, letter);
    appendAddress(work, sizeof work, address);
    fill(work);
}
