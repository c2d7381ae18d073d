// vorpager-cpg ports as a technician runs it to find the name to give --port, on a fake
// sysfs and device folder (VORPAGER_SYSFS_ROOT, VORPAGER_DEV_ROOT) whose nodes lead to
// pseudo-terminals: a standard port, an adapter that ModemManager holds, and one that brltty
// took from its driver.
#include "platform/pc/TPseudoTerminal.h"
#include "tests/platform/pc/TFakeSerialTree.h"
#include "tests/platform/pc/TNamedProgram.h"
#include "tests/support/TTempDir.h"
#include "tests/tools/cpg/TCpgRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// Holds the bench that setUpBench() fills and the listing tests read. Members are destroyed in the
// reverse of their declaration, so the two named programs go before the terminals they were given,
// and the fake tree before the folder it lies in. Keep that order when adding a member.
class CpgPortsTest : public ::testing::Test {
protected:
    // A COM variable left over in the caller's environment would add names to the listing, so all
    // four are cleared first. The bench's ttyS0 is listed as COM1 all the same, without a variable
    // naming it.
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        for (const char* name :
             {"VORPAGER_COM1", "VORPAGER_COM2", "VORPAGER_COM3", "VORPAGER_COM4"}) {
            ::unsetenv(name);
        }
        // The lines' holders are the programs of the bench only.
        for (auto& pty : ptys) {
            // An assertion here ends SetUp at once, so no test body runs with a terminal that
            // failed to open.
            ASSERT_TRUE(pty.open());
            pty.releaseSlave();
        }
    }
    // setUpBench() sets only this variable; the other three stay cleared from SetUp.
    void TearDown() override { ::unsetenv("VORPAGER_COM2"); }

    // The bench: ttyS0 (COM1), the adapter in socket 2 on ttyUSB0 (COM2 by its by-id name,
    // ModemManager probing it), the adapter in socket 3 taken from its driver by brltty a
    // moment ago, its links not yet removed.
    void setUpBench() {
        // Terminal 0 stands behind ttyS0, 1 behind the left adapter and 2 behind the right one.
        // Terminal 3 plays the right adapter's raw USB node once its driver has lost it, which is
        // why there are four terminals for three serial names.
        tree.addStandardPort("ttyS0", "4", ptys[0].slavePath());
        tree.plugIn(left, ptys[1].slavePath());
        tree.plugIn(right, ptys[2].slavePath());
        struct stat node {};
        // The raw node is known to the fake tree by device number, not by path, so the number of a
        // real node is needed: a slave at /dev/pts/7, for example, has major 136 and minor 7 and
        // is passed as "136:7". It must be the terminal brltty is given below, or the listing
        // could not name brltty as the adapter's holder.
        ASSERT_EQ(::stat(ptys[3].slavePath().c_str(), &node), 0);
        tree.takeFromDriver(
            right, std::to_string(major(node.st_rdev)) + ":" + std::to_string(minor(node.st_rdev)),
            true);
        ::setenv("VORPAGER_COM2", tree.byIdOf(left).c_str(), 1);
        modemManager =
            std::make_unique<TNamedProgram>("ModemManager", temp.path(), ptys[1].slavePath());
        brltty = std::make_unique<TNamedProgram>("brltty", temp.path(), ptys[3].slavePath());
        ASSERT_TRUE(modemManager->ok() && brltty->ok());
    }

    // getline drops the line ends, and a final newline yields no extra empty entry, so the size of
    // the result is the number of lines printed. Empty text gives an empty vector.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    }

    // Declared first because the tree is built in a folder below it.
    TTempDir temp{"vp-cpg-ports"};
    TFakeSerialTree tree{temp.path() / "machine"};
    pc::TPseudoTerminal ptys[4];
    TFakeSerialTree::Adapter left{};
    // Differs from the default adapter in device name, serial number and socket, so that the links
    // of the two cannot collide: serial B7731C goes into the by-id name and socket 3 into the
    // by-path name as usb-0:3:1.0.
    TFakeSerialTree::Adapter right{"ttyUSB1", "ftdi_sio",        "0403",   "6001",
                                   "FTDI",    "FT232R USB UART", "B7731C", 3};
    std::unique_ptr<TNamedProgram> modemManager;
    std::unique_ptr<TNamedProgram> brltty;
};

} // namespace

// Compares the whole listing but for its last line, so a changed space, label or order of entries
// fails here. Paths and process ids are taken from the running bench because they differ from run
// to run.
TEST_F(CpgPortsTest, ListsEachDeviceWithItsNamesDriverAdapterAccessAndHolder) {
    setUpBench();
    const TCpgRun r = runCpg({"ports"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string dev = tree.dev().string();
    const std::string mm = std::to_string(modemManager->pid());
    const std::string brl = std::to_string(brltty->pid());
    // The last line names a brltty that runs: ours, or another test's that runs meanwhile.
    const std::string brlttyLine = "\nbrltty (pid ";
    // The newline at the start of the pattern keeps it from matching the indented "held by
    // brltty (pid" line above. The pattern ends before the digits, so what follows it starts with
    // the process id, which the regular expression leaves open.
    const auto last = r.out.rfind(brlttyLine);
    ASSERT_NE(last, std::string::npos) << r.out;
    EXPECT_TRUE(std::regex_match(r.out.substr(last + brlttyLine.size()),
                                 std::regex("[0-9]+\\) runs: the braille display daemon takes "
                                            "some USB-serial adapters for braille displays \\(man "
                                            "vorpager-cpg, PORTS\\)\\.\n")))
        << r.out.substr(last);
    // The cut falls on the newline of the empty line before the brltty notice, so the expected
    // text ends with the line end of the holder line. The right adapter appears twice: as ttyUSB1,
    // gone but still named by its links, and as an adapter without a device, under which its
    // holder is found.
    EXPECT_EQ(r.out.substr(0, last),
              dev +
                  "/ttyS0  COM1\n"
                  "  leads to  " +
                  ptys[0].slavePath() +
                  "\n"
                  "  driver    serial8250\n"
                  "  open      yes\n"
                  "\n" +
                  dev + "/ttyUSB0  COM2\n  by-id     " + dev +
                  "/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n"
                  "  by-path   " +
                  dev + "/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0\n  leads to  " +
                  ptys[1].slavePath() +
                  "\n"
                  "  driver    ftdi_sio\n"
                  "  usb       0403:6001 FTDI FT232R USB UART, serial A50285BI\n"
                  "  open      yes\n"
                  "  held by   ModemManager (pid " +
                  mm +
                  ")\n"
                  "            ModemManager probes new adapters: a udev rule setting "
                  "ID_MM_DEVICE_IGNORE keeps it off (man vorpager-cpg, PORTS)\n"
                  "\n" +
                  dev + "/ttyUSB1  gone\n  by-id     " + dev +
                  "/serial/by-id/usb-FTDI_FT232R_USB_UART_B7731C-if00-port0 (leads to nothing)\n"
                  "  by-path   " +
                  dev +
                  "/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0 (leads to nothing)\n"
                  "\n"
                  "USB adapter 0403:6001 FTDI FT232R USB UART, serial B7731C: taken from its "
                  "serial driver (usbfs), no device\n"
                  "  held by   brltty (pid " +
                  brl + ")\n");
}

// One JSON object a line, every member in each, null where nothing is known.
TEST_F(CpgPortsTest, JsonIsOneObjectALine) {
    // The same bench as in the plain listing, so the two forms can be compared entry by entry.
    setUpBench();
    const TCpgRun r = runCpg({"ports", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto out = lines(r.out);
    // ttyS0, ttyUSB0, the vanished ttyUSB1 and the adapter without a device, in the order of the
    // plain listing. The notice about a running brltty is no object and must not appear here, or a
    // reader taking one object a line would fail on it.
    ASSERT_EQ(out.size(), 4u) << r.out;
    const std::string dev = tree.dev().string();
    EXPECT_EQ(out[1], "{\"device\":\"" + dev + "/ttyUSB0\",\"resolved\":\"" + ptys[1].slavePath() +
                          "\",\"name\":\"ttyUSB0\",\"com\":[\"COM2\"],\"byId\":[\"" + dev +
                          "/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\"],"
                          "\"byPath\":[\"" +
                          dev +
                          "/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0\"],\"driver\":"
                          "\"ftdi_sio\",\"usb\":{\"vendorId\":\"0403\",\"productId\":\"6001\","
                          "\"manufacturer\":\"FTDI\",\"product\":\"FT232R USB UART\",\"serial\":"
                          "\"A50285BI\"},\"present\":true,\"open\":\"yes\",\"group\":null,"
                          "\"advice\":null,\"holder\":{\"pid\":" +
                          std::to_string(modemManager->pid()) + ",\"program\":\"ModemManager\"}}");
    // Cutting before the name member checks the first two members exactly: the device keeps its
    // path while the resolved path is null.
    EXPECT_EQ(out[2].substr(0, out[2].find(",\"name\"")),
              "{\"device\":\"" + dev + "/ttyUSB1\",\"resolved\":null");
    EXPECT_NE(out[2].find("\"present\":false,\"open\":\"gone\""), std::string::npos) << out[2];
    // An adapter without a serial device has neither path nor name, so it is recognised by its
    // usbfs driver and its holder instead.
    EXPECT_EQ(out[3].substr(0, out[3].find(",\"com\"")),
              "{\"device\":null,\"resolved\":null,\"name\":null");
    EXPECT_NE(out[3].find("\"driver\":\"usbfs\""), std::string::npos) << out[3];
    EXPECT_NE(out[3].find("\"holder\":{\"pid\":" + std::to_string(brltty->pid()) +
                          ",\"program\":\"brltty\"}"),
              std::string::npos)
        << out[3];
}

TEST_F(CpgPortsTest, AMachineWithoutSerialDevicesSaysSo) {
    // setUpBench() is not called, so the tree holds no devices. Finding none is a success with
    // status 0, and the message goes to the error stream so that output read as JSON stays empty.
    for (const auto& args :
         {std::vector<std::string>{"ports"}, std::vector<std::string>{"ports", "--json"}}) {
        const TCpgRun r = runCpg(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vorpager-cpg: no serial devices found\n");
    }
}

TEST_F(CpgPortsTest, TakesNoOperandAndNoOtherOption) {
    // Only the first pair spells out its type; the braced one after it is converted to that type.
    // Both are usage errors with status 1, found although the tree is empty, where a correct call
    // would end with 0.
    for (const auto& [args, says] : {std::pair<std::vector<std::string>, std::string>{
                                         {"ports", "/dev/ttyUSB0"}, "ports takes no operand"},
                                     {{"ports", "--csv"}, "unknown option --csv for ports"}}) {
        const TCpgRun r = runCpg(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}
