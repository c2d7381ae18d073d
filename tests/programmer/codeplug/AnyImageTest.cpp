#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {
constexpr uint8_t canary = 0xA5;

// Gets every field of the list into a place of exactly its data size, surrounded by guard
// bytes, and checks that nothing outside the place changed and texts are terminated.
void displayEveryField(const TFieldList& list, const char* what) {
    for (const auto& field : list) {
        const std::size_t size = field->dataSize();
        std::vector<uint8_t> record(size + 16, canary);
        uint8_t* place = record.data() + 8;
        if (size == 2) {
            std::memset(place, 0, 2);
        }
        field->setItemMask(1);
        field->get(place, size);
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i < 8 || i >= 8 + size) {
                ASSERT_EQ(record[i], canary) << what << ": field " << field->id() << " kind "
                                             << int(field->kind()) << " wrote byte " << i;
            }
        }
        if (size > 2) {
            ASSERT_NE(std::memchr(place, 0, size), nullptr)
                << what << ": field " << field->id() << " left its text unterminated";
        }
    }
}
} // namespace

TEST(AnyImage, LoadsAndDisplaysWithoutFault) {
    std::vector<TByteBuffer> images;
    images.emplace_back(256, 0x00);
    images.emplace_back(256, 0xFF);
    std::mt19937 random(99);
    for (int n = 0; n < 200; ++n) {
        TByteBuffer image(256, 0);
        for (int i = 0; i < 256; ++i) {
            image[i] = static_cast<uint8_t>(random());
        }
        images.push_back(image);
    }
    TFieldList list;
    ASSERT_EQ(list.build(&images[0]), TFieldList::stOk);
    for (std::size_t n = 0; n < images.size(); ++n) {
        ASSERT_EQ(list.loadAll(images[n]), TFieldList::stOk);
        const std::string what = "image " + std::to_string(n);
        displayEveryField(list, what.c_str());
        // Texts never need more than their declared size.
        for (const auto& field : list) {
            if (field->dataSize() > 2) {
                EXPECT_LT(field->text().size(), field->dataSize()) << field->id();
            }
        }
    }
}

TEST(AnyImage, ADataSheetRecordHoldsEveryFieldText) {
    // The data sheet hands every control a 16-byte record.
    TFieldList list;
    ASSERT_EQ(list.build(), TFieldList::stOk);
    for (const auto& field : list) {
        EXPECT_LE(field->dataSize(), 16u) << field->id();
    }
}
