#pragma once

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/codeplug/tables/TControlTransfer.h"
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/controls/TFieldControlFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A codeplug as the data sheet sees it: the default codeplug of the build loaded into an
// image, the field list loaded from it and the option group table with its prototypes. Edits
// go in as an option window stores them (a control's record through its descriptors), then
// into the image, from which the list is loaded again.
class TSheetCodeplug {
public:
    TSheetCodeplug() {
        EXPECT_EQ(groups.build(TFieldControlFactory::instance()), TOptionGroups::stOk);
        EXPECT_EQ(fields.build(), TFieldList::stOk);
        TArchiveFile archive("MERIDOTEX");
        EXPECT_EQ(TArchiveImage::read(
                      archive, std::filesystem::path(VORPAGER_RUN_DIR) / "Vorpager.ini", image),
                  0);
        fields.loadAll(image);
    }

    const TControlDef& control(uint16_t id) const {
        for (uint16_t g = 1000; g <= 1004; ++g) {
            for (const TControlDef* d = groups.group(g); d != nullptr; d = d->next()) {
                if (d->id() == id) {
                    return *d;
                }
            }
        }
        ADD_FAILURE() << "no control " << id;
        return *groups.group(1000);
    }
    // A cluster's word (check boxes: bit i marks item i).
    void setWord(uint16_t id, uint16_t word) {
        char record[16] = {};
        std::memcpy(record, &word, sizeof word);
        store(id, record);
    }
    void setText(uint16_t id, std::string_view text) {
        char record[16] = {};
        std::memcpy(record, text.data(), std::min(text.size(), sizeof record - 1));
        store(id, record);
    }

    TByteBuffer image{256, 0xFF};
    TFieldList fields;
    TOptionGroups groups;

private:
    void store(uint16_t id, const char (&record)[16]) {
        EXPECT_EQ(TControlTransfer::store(control(id), fields, record, sizeof record), 0) << id;
        fields.storeAll(image);
        fields.loadAll(image);
    }
};
