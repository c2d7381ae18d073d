#pragma once

#include "programmer/registry/TNumberKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TByteBuffer;

// A number a pager would hold, and where it keeps it.
struct THeldNumber {
    TNumberKey key;
    TNumberField field = TNumberField::codeA;
};

// The numbers of a codeplug that the registry keeps, read through the codeplug's field list
// (fieldId::inventory, codeA, phase, frameA, secondAddress, codeB, frameB, typeOfCodeB and the
// frequency), so that they are read exactly as the option windows and sequential programming
// read them.
//
//     TPagerNumbers numbers;
//     if (TPagerNumbers::fromImage(desktop, numbers)) { registry.claim(serial, numbers, false); }
struct TPagerNumbers {
    std::string inventory; // trimmed; empty when none
    uint32_t codeA = 0;    // 0 when the codeplug has none
    // Phase (0 to 3 for A to D) and frames, when known: a row of released numbers has none.
    std::optional<uint16_t> phaseA;
    std::optional<uint16_t> frameA;
    bool secondAddress = false; // Code B, its frame and type are read only when set
    uint32_t codeB = 0;
    std::optional<uint16_t> frameB;
    bool groupB = false;
    int64_t frequency = 0; // Hz

    // False when the image holds no field list (too small, no memory): numbers untouched.
    static bool fromImage(const TByteBuffer& image, TPagerNumbers& numbers);

    // What a claim holds: the inventory number (when there is one), Code A, and Code B when
    // Second Address is set and it is an individual address. A group Code B is shared by
    // design, so it is never held. A Code B equal to Code A is the one address once.
    std::vector<THeldNumber> held() const;

    bool operator==(const TPagerNumbers&) const = default;
};

// The serial number of a codeplug read from a pager (fieldId::serialNumber), without its fill;
// empty when there is none.
std::string serialNumberOf(const TByteBuffer& pagerImage);
