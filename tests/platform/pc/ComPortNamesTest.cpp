/*
 * Checks how a zero-based port index becomes a device path: /dev/ttyS with the index, unless the
 * port's environment variable names another device. The fixture clears the four variables before
 * and after each test, so no outside setting leaks in.
 */
#include "platform/pc/ComPortNames.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class ComPortNames : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"VORPAGER_COM1", "VORPAGER_COM2", "VORPAGER_COM3", "VORPAGER_COM4"}) {
            ::unsetenv(name);
        }
    }
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(ComPortNames, SerialDevicesByDefault) {
    EXPECT_EQ(pc::comDevicePath(0), "/dev/ttyS0");
    EXPECT_EQ(pc::comDevicePath(3), "/dev/ttyS3");
    EXPECT_EQ(pc::comDevicePath(4), "");
}

TEST_F(ComPortNames, EnvironmentNamesAnotherDevice) {
    ::setenv("VORPAGER_COM2", "/dev/ttyUSB0", 1);
    ::setenv("VORPAGER_COM3", "", 1); // empty counts as unset
    EXPECT_EQ(pc::comDevicePath(0), "/dev/ttyS0");
    // Index 1 is COM2: the variables count from one.
    EXPECT_EQ(pc::comDevicePath(1), "/dev/ttyUSB0");
    EXPECT_EQ(pc::comDevicePath(2), "/dev/ttyS2");
}
