#include "tests/programmer/codeplug/CodeplugFixture.h"

#include <cstring>

class ClusterField : public CodeplugFixture {};

TEST_F(ClusterField, FlagItemsFillOneWordEachWithItsOwnMask) {
    // Time Options: item 0 Time Stamping (byte 1 bit 3), item 1 Date Enabled (byte 3 bit 1).
    image[1] = 0x00;
    image[3] = 0x02;
    load();
    uint16_t w = 0xF000; // bits of other items stay as they are
    field(3019).setItemMask(1);
    field(3019).get(&w, 2);
    field(3020).setItemMask(2);
    field(3020).get(&w, 2);
    EXPECT_EQ(w, 0xF002);

    w = 0x0001;
    field(3019).set(&w, 2);
    field(3020).set(&w, 2);
    EXPECT_EQ(stored(1, 3), (std::vector<uint8_t>{0x08, 0x00, 0x00}));
}

TEST_F(ClusterField, StandardBoxesShowInvertDataMarkedWhenItsBitIsClear) {
    image[1] = 0x20; // Memory Cleanup
    image[9] = 0x00; // Invert Data is stored inverted
    load();
    uint16_t w = 0;
    for (uint16_t i = 0; i < 8; ++i) {
        field(3005 + i).setItemMask(static_cast<uint16_t>(1u << i));
        field(3005 + i).get(&w, 2);
    }
    EXPECT_EQ(w, 0x0009); // items 0 and 3
    w = 0;                // nothing marked: Invert Data's bit becomes 1
    field(3008).setItemMask(1u << 3);
    field(3008).set(&w, 2);
    EXPECT_EQ(stored(9, 1)[0], 0x02);
}

TEST_F(ClusterField, ChoicesStoreTheirIndexInTheirOwnForm) {
    struct Case {
        uint16_t id;
        uint16_t index;
        std::size_t byte;
        uint8_t mask;   // the field's bits in that byte
        uint8_t stored; // the field's bits after the write
    } cases[] = {
        {3023, 1, 1, 0x10, 0x10}, // Time Format 24 Hour: bit 4 of byte 1
        {3023, 2, 1, 0x10, 0x00}, // a 1-bit choice keeps only bit 0 of the index
        {3045, 3, 14, 0xFF, 3},   // Phase D
        {3038, 0, 6, 0xFF, 1},    // Pleasing Alert Beep Tone is stored one-based
        {3038, 4, 6, 0xFF, 5},    // Ding Dong
        {3033, 0, 5, 0x03, 0},    // Page Alert Duration 2 Seconds
        {3033, 1, 5, 0x03, 2},    // 8 Seconds
        {3033, 2, 5, 0x03, 3},    // 16 Seconds
        {3049, 0, 36, 0xFF, 50},  // Powerup Search Time 1 minute
        {3049, 1, 36, 0xFF, 96},  {3049, 2, 36, 0xFF, 144}, {3049, 3, 36, 0xFF, 192}, // 4 minutes
    };
    for (const auto& c : cases) {
        for (const uint8_t before : {uint8_t{0x00}, uint8_t{0xFF}}) {
            image[c.byte] = before;
            load();
            setWord(c.id, c.index);
            const uint8_t after = stored(c.byte, 1)[0];
            EXPECT_EQ(after & c.mask, c.stored) << c.id << " index " << c.index;
            EXPECT_EQ(after & ~c.mask, before & ~c.mask) << c.id << ": other bits moved";
        }
    }
}

TEST_F(ClusterField, ChoicesReadStoredValuesAsTheSystemShowsThem) {
    struct Case {
        uint16_t id;
        std::size_t byte;
        uint8_t value;
        uint16_t word;
    } cases[] = {
        {3033, 5, 0x01, 0},                         // a stored 1 reads as 2 Seconds, like 0
        {3033, 5, 0x02, 1},     {3033, 5, 0xFD, 0}, // only the two low bits belong to the field
        {3049, 36, 49, 0},                          // 1 minute
        {3049, 36, 47, 0xFFFF},                     // below 48: no item
        {3049, 36, 240, 4},     {3049, 36, 255, 4},
        {3038, 6, 0, 0xFFFF}, // a stored 0 chooses no Pleasing Alert
        {3038, 6, 3, 2},      // Ring
        {3045, 14, 200, 200}, // out of the cluster's items, shown as stored
    };
    for (const auto& c : cases) {
        image[c.byte] = c.value;
        load();
        EXPECT_EQ(word(c.id, 1, 0x5555), c.word) << c.id << " stored " << int(c.value);
    }
}

TEST_F(ClusterField, ClusterTransfersNeedRoomForTheWord) {
    image[14] = 2;
    load();
    uint8_t record[3] = {0xAA, 0xAA, 0xAA};
    field(3045).get(record, 1); // too small: nothing written
    EXPECT_EQ(record[0], 0xAA);
    field(3045).set(record, 1);     // too small: nothing read
    field(3045).get(record + 1, 2); // an unaligned place is fine
    uint16_t w = 0;
    std::memcpy(&w, record + 1, 2);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(record[0], 0xAA);
}
