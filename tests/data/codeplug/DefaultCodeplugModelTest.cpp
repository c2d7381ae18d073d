#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/pager/service/TPagerService.h"

#include <filesystem>
#include <gtest/gtest.h>

// The shipped default codeplug read through the codeplug model itself: every value it holds
// must already be legal, so accepting the untouched option windows changes nothing.
TEST(DefaultCodeplugModel, EveryFieldIsLegalAndSurvivesARoundTrip) {
    TPagerService service(TPagerService::codeplugSize);
    ASSERT_EQ(service.loadArchive(std::filesystem::path(VORPAGER_RUN_DIR) / "Vorpager.ini"), 0);
    const TByteBuffer original(service);

    TFieldList fields;
    ASSERT_EQ(fields.build(&service), TFieldList::stOk);
    for (const auto& d : fields) {
        if (d->id() == 0) {
            continue;
        }
        // Each item of a cluster is tested alone, as the windows do it.
        d->setItemMask(1);
        uint8_t place[32] = {};
        d->get(place, sizeof place);
        d->set(place, sizeof place);
        EXPECT_FALSE(d->outOfRange()) << "field " << d->id();
    }
    ASSERT_EQ(fields.storeAll(service), TFieldList::stOk);
    for (int i = 0; i < TPagerService::codeplugSize; ++i) {
        EXPECT_EQ(service[i], original[i]) << "byte " << i;
    }

    EXPECT_EQ(fields.find(3053)->text(), "0000001");
    EXPECT_EQ(fields.find(3058)->text(), "0000002");
    EXPECT_EQ(fields.find(3044)->text(), "929937500");
    EXPECT_EQ(fields.find(3014)->text(), "------------");
    EXPECT_EQ(fields.find(3015)->text(), std::string(10, ' '));
    EXPECT_EQ(service[0], ',');
}
