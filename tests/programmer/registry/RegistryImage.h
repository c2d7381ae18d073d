#pragma once

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TCapcode.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/registry/TPagerNumbers.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A codeplug image with the numbers the registry reads, written through the field list as
// the Address window writes them; frames and phase at the defaults of Code A.
struct TImageNumbers {
    std::string inventory = "0000000100";
    uint32_t codeA = 1000007;
    bool secondAddress = false;
    uint32_t codeB = 0;
    bool groupB = false;
};

inline std::string nineDigits(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09lu", static_cast<unsigned long>(value));
    return text;
}

inline TByteBuffer codeplugImage(const TImageNumbers& numbers) {
    TByteBuffer image(TFieldList::imageSize, 0);
    image.setCount(image.size());
    TFieldList fields;
    fields.build(&image);
    fields.find(fieldId::inventory)->setText(numbers.inventory);
    fields.find(fieldId::codeA)->setText(nineDigits(numbers.codeA));
    fields.find(fieldId::frameA)->setText(std::to_string(TCapcode::defaultFrame(numbers.codeA)));
    fields.find(fieldId::phase)->setWord(TCapcode::defaultPhase(numbers.codeA));
    TFieldDescriptor* second = fields.find(fieldId::secondAddress);
    second->setItemMask(1);
    second->setWord(numbers.secondAddress ? 1 : 0);
    if (numbers.secondAddress) {
        fields.find(fieldId::codeB)->setText(nineDigits(numbers.codeB));
        fields.find(fieldId::frameB)
            ->setText(std::to_string(TCapcode::defaultFrame(numbers.codeB)));
        fields.find(fieldId::typeOfCodeB)->setWord(numbers.groupB ? 1 : 0);
    }
    fields.storeAll(image);
    return image;
}

// The image's next step, as Shift-F4 counts on after a programmed pager.
inline void advance(TByteBuffer& image) {
    TFieldList fields;
    fields.build(&image);
    TSequentialNumbers::advance(fields);
    fields.storeAll(image);
}

inline TPagerNumbers numbersIn(const TByteBuffer& image) {
    TPagerNumbers numbers;
    TPagerNumbers::fromImage(image, numbers);
    return numbers;
}

// The numbers of the first `count` steps of the sequence from `start`.
inline std::vector<TPagerNumbers> sequence(const TImageNumbers& start, int count) {
    TByteBuffer image = codeplugImage(start);
    std::vector<TPagerNumbers> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(numbersIn(image));
        advance(image);
    }
    return out;
}
