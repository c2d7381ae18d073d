#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"

#include "tools/instruments/AllocationCounter.h"

#include <gtest/gtest.h>
#include <random>

namespace {
// Counts the allocations of one piece of work.
template <typename Work>
long allocationsOf(Work work) {
    setAllocationCounting(true);
    work();
    setAllocationCounting(false);
    return allocationCount();
}
} // namespace

TEST(NoAllocation, CountingSeesTheBuild) {
    // Building allocates a descriptor and a bit buffer per line, so the counter must see it.
    EXPECT_GE(allocationsOf([] {
                  TFieldList list;
                  list.build();
              }),
              2 * 98);
}

TEST(NoAllocation, LoadAllAndStoreAllAllocateNothing) {
    TByteBuffer image(256, 0);
    std::mt19937 random(5);
    for (int i = 0; i < 256; ++i) {
        image[static_cast<uint16_t>(i)] = static_cast<uint8_t>(random());
    }
    TFieldList list;
    ASSERT_EQ(list.build(&image), TFieldList::stOk);
    EXPECT_EQ(allocationsOf([&] {
                  list.loadAll(image);
                  list.storeAll(image);
              }),
              0);
}

TEST(NoAllocation, WindowTransfersAllocateNothing) {
    TByteBuffer image(256, 0x5A);
    TFieldList list;
    ASSERT_EQ(list.build(&image), TFieldList::stOk);
    // Every field out into a record place and back in, as load and store window data do;
    // setting the frequency also runs the clock code update.
    EXPECT_EQ(allocationsOf([&] {
                  for (const auto& field : list) {
                      char place[16] = {};
                      field->get(place, sizeof place);
                      field->set(place, sizeof place);
                  }
              }),
              0);
}
