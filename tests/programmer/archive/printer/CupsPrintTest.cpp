// The printer port through a real CUPS: a private cupsd of the test's own (TPrivateCups).
#include "platform/clock/TManualClock.h"
#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/archive/printer/TPrinterPort.h"
#include "programmer/archive/sheet/TDataSheet.h"
#include "programmer/pager/service/TPagerService.h"
#include "tests/programmer/archive/sheet/TSheetCodeplug.h"
#include "tests/support/TPrivateCups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class CupsPrintTest : public ::testing::Test {
protected:
    // These variables choose the queue behind a port name, so a value from the developer's own
    // environment would send the output elsewhere. TearDown does the same again, so a queue set by
    // one test does not reach the next.
    void SetUp() override {
        unsetenv("VORPAGER_LPT1");
        unsetenv("VORPAGER_LPT2");
    }
    void TearDown() override { SetUp(); }
};

// Read as binary, so the carriage returns stay as they are. A missing file gives an empty string,
// not an error, which is why the caller checks the size.
std::string golden(const char* name) {
    std::ifstream in(std::string(VP_SHEET_GOLDEN_DIR) + "/" + name + ".prn", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(CupsPrintTest, Lpt1IsTheDefaultDestination) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    TPrinterPort port;
    port.setJobTitle("VORPAGER data sheet, pager 0012345678");
    ASSERT_EQ(port.open("LPT1", 0), 0) << port.diagnostic();
    EXPECT_EQ(port.write("line\n"), 0);
    EXPECT_EQ(port.formFeed(), 0);
    ASSERT_EQ(port.close(), 0) << port.diagnostic();
    // 7 is the length of the expected output: four letters, the carriage return and line feed made
    // from \n, and the form feed.
    ASSERT_TRUE(cups.waitForJob(7)) << "nothing arrived";
    EXPECT_EQ(cups.printed(), "line\r\n\f");
    EXPECT_EQ(cups.titles(), "VORPAGER data sheet, pager 0012345678\n");
}

TEST_F(CupsPrintTest, TheSheetArrivesAsPrintedOnANamedQueue) {
    // Without a default destination the job can only arrive through the queue named in
    // VORPAGER_LPT2.
    TPrivateCups cups(false);
    ASSERT_TRUE(cups.ready()) << cups.why();
    setenv("VORPAGER_LPT2", TPrivateCups::queue, 1);
    TPagerService service(TPagerService::codeplugSize);
    service.setDataSheet(std::make_unique<TDataSheet>());
    TSheetCodeplug codeplug;
    codeplug.setWord(3005, 0x00FF);
    // The port is counted from zero, so 1 means LPT2.
    ASSERT_EQ(service.printSheet(1, codeplug.groups, codeplug.fields), 0);
    const std::string expected = golden("standard-all");
    // Stops here if the reference could not be read; otherwise the test would wait for zero bytes
    // and compare with an empty string.
    ASSERT_GT(expected.size(), 1000u) << "the golden sheet is missing";
    ASSERT_TRUE(cups.waitForJob(expected.size()));
    EXPECT_EQ(cups.printed(), expected);
    EXPECT_EQ(cups.titles(), "VORPAGER data sheet, pager 0000000000\n");
}

TEST_F(CupsPrintTest, WithoutADefaultDestinationLpt1IsNotAvailable) {
    TPrivateCups cups(false);
    ASSERT_TRUE(cups.ready()) << cups.why();
    TPrinterPort port;
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable);
    EXPECT_EQ(port.diagnostic(), "lpstat: no system default destination");
}

TEST_F(CupsPrintTest, AQueueCupsDoesNotKnowIsAFailedJob) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    setenv("VORPAGER_LPT1", "no-such-queue", 1);
    TPrinterPort port;
    // Opening succeeds although the queue does not exist. The error comes out at close, so a
    // caller has to check that status too.
    ASSERT_EQ(port.open("LPT1", 0), 0);
    port.write("sheet\n");
    EXPECT_EQ(port.close(), printerStatus::deviceError);
    EXPECT_NE(port.diagnostic().find("does not exist"), std::string::npos) << port.diagnostic();
}

TEST_F(CupsPrintTest, NoServerAtAllMeansNoDefaultDestination) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    // Nobody listens at this path. The result is the same status as for a missing default, but the
    // diagnostic tells the two apart.
    setenv("CUPS_SERVER", (cups.folder() / "nobody.sock").c_str(), 1);
    TPrinterPort port;
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::notAvailable);
    EXPECT_EQ(port.diagnostic(), "lpstat: scheduler is not running");
}

// A server that takes the connection and never answers: the job fails after the bounded
// wait (on a clock that runs out at once) instead of hanging the program.
TEST_F(CupsPrintTest, AServerThatDoesNotAnswerFailsTheJobInBoundedTime) {
    TPrivateCups cups;
    ASSERT_TRUE(cups.ready()) << cups.why();
    const std::string mute = (cups.folder() / "mute.sock").string();
    // The kernel completes connections for a listening socket up to its backlog, so clients
    // connect although accept is not called. SOCK_CLOEXEC keeps programs started by the test from
    // inheriting the socket.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies one byte less than the field holds; the structure was zeroed, so the path stays
    // terminated.
    mute.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    setenv("CUPS_SERVER", mute.c_str(), 1);

    TManualClock clock;
    // At 250 ms for each reading, the 5 seconds are used up after about 20 readings, without real
    // waiting.
    clock.setReadStep(std::chrono::milliseconds(250));
    TPrinterPort port;
    port.setClock(clock);
    port.setTimeout(std::chrono::seconds(5));
    // With no queue named, open has to ask for the default destination, and that query is what
    // times out. The status is deviceError, not notAvailable, because no answer came at all.
    EXPECT_EQ(port.open("LPT1", 0), printerStatus::deviceError) << "lpstat -d never answers";

    // A named queue needs no query, so open succeeds and the wait moves to close, where the job is
    // handed over.
    setenv("VORPAGER_LPT1", TPrivateCups::queue, 1);
    ASSERT_EQ(port.open("LPT1", 0), 0);
    port.write("sheet\n");
    EXPECT_EQ(port.close(), printerStatus::deviceError);
    ::close(listener);
}

} // namespace
