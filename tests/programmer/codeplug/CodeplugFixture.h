#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

// A built field list over a 256-byte image, with the transfers a window makes.
class CodeplugFixture : public ::testing::Test {
protected:
    explicit CodeplugFixture(uint8_t fill = 0) : image(256, fill) {}

    void SetUp() override { ASSERT_EQ(list.build(&image), TFieldList::stOk); }

    TFieldDescriptor& field(uint16_t id) {
        TFieldDescriptor* d = list.find(id);
        if (d == nullptr) {
            throw std::runtime_error("no field " + std::to_string(id)); // gtest reports it
        }
        return *d;
    }
    // Through a record place of the control's size, as a window transfer does.
    void setText(uint16_t id, const std::string& text) { field(id).setText(text); }
    std::string text(uint16_t id) { return field(id).text(); }
    void setWord(uint16_t id, uint16_t word, uint16_t mask = 1) {
        field(id).setItemMask(mask);
        field(id).setWord(word);
    }
    uint16_t word(uint16_t id, uint16_t mask = 1, uint16_t start = 0) {
        TFieldDescriptor& d = field(id);
        d.setItemMask(mask);
        uint16_t w = start;
        d.get(&w, sizeof w);
        return w;
    }
    // Image bytes after storing every field.
    std::vector<uint8_t> stored(std::size_t first, std::size_t count) {
        EXPECT_EQ(list.storeAll(image), TFieldList::stOk);
        return {image.data() + first, image.data() + first + count};
    }
    void load() { ASSERT_EQ(list.loadAll(image), TFieldList::stOk); }

    TByteBuffer image;
    TFieldList list;
};
