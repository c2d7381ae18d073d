// The lock-aware enable and disable of the application's commands.
#include "programmer/shell/app/TLockableCommands.h"
#include "platform/views/Commands.h"
#include "platform/views/TView.h"
#include "programmer/shell/data/Commands.h"

#include <gtest/gtest.h>

namespace {

class LockableCommandsTest : public testing::Test {
protected:
    // The set of enabled commands is static in TView and shared by all tests in the process, so it
    // is reset before each test and again afterwards. The locks live in the commands member, which
    // is new for each test.
    void SetUp() override { TView::setCommands(TView::initialCommands()); }
    void TearDown() override { TView::setCommands(TView::initialCommands()); }
    TLockableCommands commands;
};

} // namespace

TEST_F(LockableCommandsTest, ALockedCommandStaysDisabledThroughEnable) {
    commands.disableAndLock(cmNewCodeplug);
    EXPECT_FALSE(TView::commandEnabled(cmNewCodeplug));
    EXPECT_TRUE(commands.isLocked(cmNewCodeplug));
    commands.enable(cmNewCodeplug);
    EXPECT_FALSE(TView::commandEnabled(cmNewCodeplug));

    // Same call, opposite result: after unlock, enable works again, so it was the lock alone that
    // held the command back.
    commands.unlock(cmNewCodeplug);
    commands.enable(cmNewCodeplug);
    EXPECT_TRUE(TView::commandEnabled(cmNewCodeplug));
}

TEST_F(LockableCommandsTest, ALockedCommandIsNotDisabledEitherAndOthersAreUntouched) {
    // Locking alone does not disable: the lock only keeps the state it finds.
    commands.lock(cmHelp);
    // The lock works in both directions: disable is ignored as well, and Help keeps the enabled
    // state it had when it was locked.
    commands.disable(cmHelp);
    EXPECT_TRUE(TView::commandEnabled(cmHelp));

    commands.disable(cmSaveCodeplug);
    EXPECT_FALSE(TView::commandEnabled(cmSaveCodeplug));
    commands.enable(cmSaveCodeplug);
    EXPECT_TRUE(TView::commandEnabled(cmSaveCodeplug));
    EXPECT_FALSE(commands.isLocked(cmSaveCodeplug));
}

TEST_F(LockableCommandsTest, CommandsAboveTheSetCannotBeLocked) {
    // The command set covers 0 to 255, so 300 has no place in it and both halves of disableAndLock
    // have no effect.
    commands.disableAndLock(300);
    EXPECT_FALSE(commands.isLocked(300));
    EXPECT_TRUE(TView::commandEnabled(300)); // the framework never disables them
}
