// The programming log: one JSON line per pager, in a file only its owner may read.
#include "programmer/pager/service/TProgrammingLog.h"
#include "programmer/pager/service/TPagerBackup.h"
#include "programmer/pager/service/TProgrammingRecord.h"
#include "tests/support/TTempDir.h"

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "tests/support/CodeplugFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using codeplugFiles::fileLines;

namespace {

// A codeplug with these numbers, through the field map as the option windows store them.
TByteBuffer codeplugWith(const std::string& inventory, const std::string& codeA,
                         const std::string& codeB) {
    // Field values are set first and reach the image through storeAll. An empty `codeB` leaves the
    // second address off, which the record later reports as null.
    TByteBuffer image(256, 0);
    TFieldList fields;
    EXPECT_EQ(fields.build(&image), TFieldList::stOk);
    fields.find(fieldId::inventory)->setText(inventory);
    fields.find(fieldId::codeA)->setText(codeA);
    fields.find(fieldId::frequency)->setText("929937500");
    if (!codeB.empty()) {
        fields.find(fieldId::codeB)->setText(codeB);
        TFieldDescriptor* second = fields.find(fieldId::secondAddress);
        second->setItemMask(1);
        second->setWord(1);
    }
    fields.storeAll(image);
    const std::string serial = "0012345678";
    // The serial number goes straight into bytes 92 to 101, not through a field, and after
    // storeAll so that storing the fields cannot overwrite it.
    std::copy(serial.begin(), serial.end(), image.data() + 92);
    return image;
}

class TProgrammingLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        ::setenv("TZ", "UTC", 1);
    }
    void TearDown() override { ::unsetenv("TZ"); }
    TTempDir temp_{"vp-log"};
    // Initialised from `temp_`, so it must stay declared after it: members are built in the order
    // of their declaration.
    const fs::path dir = temp_.path();
};

} // namespace

TEST_F(TProgrammingLogTest, ARecordIsOneJsonLine) {
    TProgrammingRecord record;
    record.time = 1798186530; // 2026-12-25 08:15:30 UTC
    record.port = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    record.device = "/dev/ttyUSB0";
    const TByteBuffer image = codeplugWith("BATCH \"7\"\x81", "0000123", "");
    // Two separate sources: takePager supplies the serial number, takeNumbers the inventory, codes
    // and frequency. The second record below calls only takeNumbers, and its serial stays null.
    record.takePager(image);
    record.takeNumbers(image);
    record.softwareVersion = 12;
    record.backup = "/opt/vorpager/backups/20261225-081530-0012345678.cpg";
    record.archive = "/home/ann/BATCH \"7\".CPG";
    record.station = "BENCH-2";
    record.program = "vorpager-cpg";
    record.programVersion = "1.0.0";
    record.runId = "5a1c";
    record.registry = "programmed";
    EXPECT_EQ(record.jsonLine(),
              "{\"time\":\"2026-12-25T08:15:30+00:00\",\"port\":"
              "\"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\",\"device\":"
              "\"/dev/ttyUSB0\",\"serial\":\"0012345678\",\"software\":12,\"inventory\":\"BATCH "
              "\\\"7\\\"\\u0081\","
              "\"codeA\":\"0000123\",\"codeB\":null,\"frequency\":929937500,\"archive\":"
              "\"/home/ann/BATCH \\\"7\\\".CPG\",\"station\":\"BENCH-2\",\"program\":"
              "\"vorpager-cpg\",\"programVersion\":\"1.0.0\",\"run\":\"5a1c\",\"result\":"
              "\"programmed\",\"status\":0,\"backup\":"
              "\"/opt/vorpager/backups/20261225-081530-0012345678.cpg\",\"registry\":"
              "\"programmed\"}");

    // A second address gives Code B; a failure before any pager answered knows no pager, and
    // what nobody told the record is null; without a registry there is no registry member.
    TProgrammingRecord failed;
    failed.time = record.time;
    failed.port = "COM1";
    // The empty inventory text becomes null, not an empty string, while the codes keep their
    // leading zeros because they are written as strings.
    failed.takeNumbers(codeplugWith("", "0000123", "0000200"));
    failed.status = 7;
    EXPECT_EQ(
        failed.jsonLine(),
        "{\"time\":\"2026-12-25T08:15:30+00:00\",\"port\":\"COM1\",\"device\":null,"
        "\"serial\":null,\"software\":null,\"inventory\":null,\"codeA\":\"0000123\",\"codeB\":"
        "\"0000200\",\"frequency\":929937500,\"archive\":null,\"station\":null,"
        "\"program\":null,\"programVersion\":null,\"run\":null,\"result\":"
        "\"no line-echo: an echo is missing or short\",\"status\":7,\"backup\":null}");
}

TEST_F(TProgrammingLogTest, BesideTheBackupsInAPrivateFolder) {
    // The test does not create the folder itself; it has to be there, with its private mode, once
    // a record has been appended.
    const TPagerBackup backup(dir / "backups");
    TProgrammingRecord record;
    record.port = "COM1";
    // A failed attempt is logged just like a good one, and the second append must keep the first
    // line.
    for (uint16_t status : {0, 17}) {
        record.status = status;
        ASSERT_TRUE(backup.appendToLog(record));
    }
    const auto lines = fileLines(dir / "backups" / "programming.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"result\":\"programmed\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"status\":17"), std::string::npos) << lines[1];
    struct stat st {};
    ASSERT_EQ(::stat((dir / "backups").c_str(), &st), 0);
    // The mask drops the file type bits that stat returns in the same field and leaves just the
    // permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((dir / "backups" / "programming.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Where the folder cannot be, nothing is written and the caller hears of it.
    std::ofstream(dir / "in-the-way") << "a file";
    EXPECT_FALSE(TPagerBackup(dir / "in-the-way").appendToLog(record));
}

TEST_F(TProgrammingLogTest, AppendsLinesWhole) {
    TProgrammingLog log;
    std::string error;
    ASSERT_TRUE(log.open(dir / "run.json", error)) << error;
    EXPECT_TRUE(log.append("{\"a\":1}"));
    // A second log on the same file while the first is still open: its line must land after the
    // first one and not truncate it.
    TProgrammingLog again;
    ASSERT_TRUE(again.open(dir / "run.json", error)) << error;
    EXPECT_TRUE(again.append("{\"b\":2}"));
    EXPECT_EQ(fileLines(dir / "run.json"), (std::vector<std::string>{"{\"a\":1}", "{\"b\":2}"}));
    // A log that was not opened reports failure from append. Likewise open creates no missing
    // folder, and hands back the system's own text for the error.
    EXPECT_FALSE(TProgrammingLog().append("closed"));
    EXPECT_FALSE(log.open(dir / "missing" / "run.json", error));
    EXPECT_EQ(error, "No such file or directory");
}

// The log of --log FILE in a shared folder (/tmp): a link to a folder of the user's that
// another user planted there does not lead the lines into it.
TEST_F(TProgrammingLogTest, AFolderLinkAnotherUserPlantedIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root to be made";
    }
    const fs::path shared = dir / "shared";
    const fs::path mine = dir / "mine";
    fs::create_directory(shared);
    fs::create_directory(mine);
    // Writable for all with the sticky bit, the mode /tmp usually has.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    fs::create_symlink(mine, shared / "logs");
    // lchown changes the owner of the link itself; chown would follow it and give away the folder
    // it points to. User 65534 stands for someone other than root, who runs this.
    ASSERT_EQ(::lchown((shared / "logs").c_str(), 65534, 65534), 0);
    TProgrammingLog log;
    std::string error;
    EXPECT_FALSE(log.open(shared / "logs" / "run.json", error));
    EXPECT_EQ(error, "a link that may not be followed");
    // The refusal must come before anything is created: an empty run.json behind the link would
    // already be a failure.
    EXPECT_TRUE(fs::is_empty(mine));
}
