#include "programmer/setup/config/TProgrammerSettings.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

// The dialog moves the record as raw bytes in the order of its controls.
TEST(TProgrammerSettingsTest, LaysOutTheSeventeenBytesOfTheDialogRecord) {
    EXPECT_EQ(sizeof(TProgrammerSettings), 17u);
    EXPECT_EQ(offsetof(TProgrammerSettings, port), 0u);
    EXPECT_EQ(offsetof(TProgrammerSettings, printer), 2u);
    EXPECT_EQ(offsetof(TProgrammerSettings, password), 4u);
    EXPECT_EQ(offsetof(TProgrammerSettings, sound), 15u);
}

TEST(TProgrammerSettingsTest, PasswordStaysInsideItsField) {
    TProgrammerSettings settings;
    settings.sound = 0x0101;
    settings.setPassword("ABCDEFGHIJKLMN");
    EXPECT_EQ(settings.passwordText(), "ABCDEFGHIJ");
    EXPECT_EQ(settings.password[10], '\0');
    EXPECT_EQ(settings.sound, 0x0101);

    settings.setPassword("XY");
    EXPECT_EQ(settings.passwordText(), "XY");
    EXPECT_EQ(settings.password[2], '\0');
    EXPECT_EQ(settings.password[3], '\0'); // the old tail is gone

    // A record filled by someone else without a terminator is read to 10 characters.
    std::memset(settings.password, 'Z', sizeof settings.password);
    EXPECT_EQ(settings.passwordText(), "ZZZZZZZZZZ");

    settings.wipePassword();
    EXPECT_EQ(settings.passwordText(), "");
}
