/*
 * Runs a file-backed port through opening, seeking, reading and closing, against real files in a
 * temporary folder. The fixture writes a ten-byte file whose digits equal their offsets, so a byte
 * read back also tells the position it came from. Calls report trouble in two ways: open and
 * control return a status, while read and getByte return a count or a byte and leave the reason
 * for takeStatus.
 */
#include "programmer/port/TFilePort.h"
#include "programmer/port/TransferStatus.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TFilePortTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    // Must stay declared before dir, which is initialised from it; members are built in
    // declaration order.
    TTempDir temp_{"vpfileport"};
    const fs::path dir = temp_.path();
    TFilePort port;
};

} // namespace

TEST_F(TFilePortTest, ReadsARegularFileFromWhereItSeeks) {
    ASSERT_EQ(port.open(path("ten"), TPort::modeReceive), transferStatus::success);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.size(), 10u);
    TByteBuffer bytes(4, 0);
    EXPECT_EQ(port.read(bytes, 4), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.data()), 4), "0123");
    EXPECT_EQ(port.control(TFilePort::opSeek, 8), transferStatus::success);
    // The seek put the position at 8 and this read moves it to 9, so one byte of the ten is left
    // for the next request of four.
    EXPECT_EQ(port.getByte(), '8');
    // Fewer bytes at the end, and the status says so.
    EXPECT_EQ(port.read(bytes, 4), 1);
    EXPECT_EQ(bytes[0], '9');
    EXPECT_EQ(port.takeStatus(), transferStatus::noData);
    // A zero byte could also be file content; the status is what marks the end.
    EXPECT_EQ(port.getByte(), 0);
    EXPECT_EQ(port.takeStatus(), transferStatus::noData);
}

TEST_F(TFilePortTest, NeverReadsMoreThanTheBufferHolds) {
    ASSERT_EQ(port.open(path("ten"), TPort::modeReceive), transferStatus::success);
    TByteBuffer small(3, 0xEE);
    EXPECT_EQ(port.read(small, 10), 3);
    // Ten bytes were asked for but three fitted, and the position moved by those three only.
    EXPECT_EQ(port.getByte(), '3');
}

TEST_F(TFilePortTest, ASeekPastTheEndIsRefusedAndKeepsThePosition) {
    ASSERT_EQ(port.open(path("ten"), TPort::modeReceive), transferStatus::success);
    EXPECT_EQ(port.control(TFilePort::opSeek, 3), transferStatus::success);
    EXPECT_EQ(port.control(TFilePort::opSeek, 11), transferStatus::noData);
    // The largest 32-bit offset must be refused too, not wrap round or turn negative.
    EXPECT_EQ(port.control(TFilePort::opSeek, 0xFFFFFFFF), transferStatus::noData);
    EXPECT_EQ(port.getByte(), '3');
    EXPECT_EQ(port.control(TFilePort::opSeek, 10), transferStatus::success); // the end itself
    EXPECT_EQ(port.control(99, 0), transferStatus::badOperation);
}

TEST_F(TFilePortTest, OpensOnlyARegularFileForReading) {
    ::mkfifo(path("pipe").c_str(), 0600);
    fs::create_directory(dir / "folder");
    // A pipe with no writer must not hold the program up.
    for (const char* name : {"missing", "pipe", "folder"}) {
        EXPECT_EQ(port.open(path(name), TPort::modeReceive), transferStatus::notAvailable) << name;
        EXPECT_FALSE(port.isOpen()) << name;
    }
    EXPECT_EQ(port.open(path("ten"), TPort::modeSend), transferStatus::badOperation);
    // Receive mode does not excuse the send bit: the combination is refused as well.
    EXPECT_EQ(port.open(path("ten"), TPort::modeReceive | TPort::modeSend),
              transferStatus::badOperation);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TFilePortTest, AClosedPortReadsNothingAndWritesNothing) {
    TByteBuffer bytes(4, 0);
    EXPECT_EQ(port.read(bytes, 4), 0);
    EXPECT_EQ(port.control(TFilePort::opSeek, 0), transferStatus::notInstalled);
    ASSERT_EQ(port.open(path("ten"), TPort::modeReceive), transferStatus::success);
    EXPECT_EQ(port.write(bytes, 4), 0);
    EXPECT_EQ(port.putByte('x'), 0);
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.size(), 0u);
    EXPECT_EQ(port.read(bytes, 4), 0);
    // Reads the file afresh from disk, to show that the refused writes changed nothing.
    std::ifstream in(dir / "ten");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "0123456789");
}

TEST_F(TFilePortTest, OpeningAgainClosesTheFirstFile) {
    std::ofstream(dir / "other", std::ios::binary) << "ab";
    ASSERT_EQ(port.open(path("ten"), TPort::modeReceive), transferStatus::success);
    ASSERT_EQ(port.open(path("other"), TPort::modeReceive), transferStatus::success);
    EXPECT_EQ(port.size(), 2u);
    EXPECT_EQ(port.getByte(), 'a');
    // A failed open still gives up the file held before, so the port ends closed rather than on
    // the old file.
    EXPECT_EQ(port.open(path("missing"), TPort::modeReceive), transferStatus::notAvailable);
    EXPECT_FALSE(port.isOpen());
}
