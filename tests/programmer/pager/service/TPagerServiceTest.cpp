/*
 * Checks how the pager service finds, loads and saves its S-record archives, without any pager
 * attached. Helpers build byte patterns and archive text, the tests write these into a scratch
 * directory, and a service constructed there picks up the exec file by itself. Loads and saves
 * then go through files, and the results are compared as whole 256-byte images, status numbers and
 * byte counts. The directory has to be entered and its exec file written before the service is
 * constructed, because the lookup of that file happens in the constructor.
 */
#include "programmer/pager/service/TPagerService.h"

#include "tests/programmer/archive/ArchiveTestSupport.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace archive_test;

namespace {

// Steps by 7 and wraps at 256: a start of 3 gives 3, 10, 17 and so on. As 7 is odd, the first 256
// bytes are all different, so a shifted or swapped byte shows up in a comparison; after that the
// pattern repeats.
std::vector<uint8_t> counting(std::size_t n, unsigned start = 0) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < n; ++i) {
        bytes.push_back(uint8_t(start + i * 7));
    }
    return bytes;
}

// An archive whose data records carry `bytes`, `perRecord` at a time, at advancing addresses.
std::string archiveOf(const std::vector<uint8_t>& bytes, std::size_t perRecord = 16) {
    std::vector<std::string> lines{headerLine()};
    for (std::size_t at = 0; at < bytes.size(); at += perRecord) {
        // The last record takes what is left: 40 bytes at 16 per record give records of 16, 16 and
        // 8.
        const std::size_t n = std::min(perRecord, bytes.size() - at);
        lines.push_back(
            srecLine(1, unsigned(at), {bytes.begin() + long(at), bytes.begin() + long(at + n)}));
    }
    // The end record carries the total number of data bytes in its address field.
    lines.push_back(endLine(unsigned(bytes.size())));
    return joinLines(lines, "\r\n");
}

// Copies the full size of the buffer, not just the count() bytes that came from a file, so the
// padding is compared as well.
std::vector<uint8_t> imageOf(const TByteBuffer& buffer) {
    return {buffer.data(), buffer.data() + buffer.size()};
}

// Splits at CR LF only. A last line without it gets a visible tag, so "a\r\nb" becomes "a" and
// "b<no CR LF>", and a comparison with the expected line fails. A lone LF stays inside its line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The service looks its companion files up in the current directory: each test runs in a
// scratch directory of its own.
class PagerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // Kept so that TearDown can leave the scratch directory before `dir` is destroyed; fixture
        // members go only after TearDown.
        oldDir = fs::current_path();
        fs::current_path(dir.path());
    }
    void TearDown() override { fs::current_path(oldDir); }

    // Writes straight through data() with no check of the length, so `bytes` must not be longer
    // than the service's 256.
    void fill(TPagerService& service, const std::vector<uint8_t>& bytes) {
        std::copy(bytes.begin(), bytes.end(), service.data());
    }

    TempDir dir;
    fs::path oldDir;
    const std::vector<uint8_t> allFF = std::vector<uint8_t>(256, 0xFF);
};

} // namespace

TEST_F(PagerServiceTest, WithoutTheExecFileTheImageIsAllFFAndThereIsNoExecImage) {
    TPagerService service(TPagerService::codeplugSize);
    EXPECT_EQ(service.size(), 256);
    EXPECT_EQ(imageOf(service), allFF);
    EXPECT_FALSE(service.hasExecImage());
    EXPECT_EQ(service.execImage(), nullptr);
    EXPECT_EQ(service.execStatus(), TArchiveFile::cannotOpen);
}

TEST_F(PagerServiceTest, TheExecFileIsFoundWhateverTheCaseOfItsName) {
    const std::vector<uint8_t> exec = counting(40, 3);
    writeFile("VORPAGER.SYS", archiveOf(exec, 16));
    TPagerService service(TPagerService::codeplugSize);
    ASSERT_TRUE(service.hasExecImage());
    EXPECT_EQ(service.execStatus(), 0);
    std::vector<uint8_t> expected = exec;
    // Once a file has loaded, the bytes it did not supply are 0x00, not the 0xFF of an image
    // without a file. Here 40 bytes come from the file and 216 are padding, and count() reports
    // just the 40.
    expected.resize(256, 0x00);
    EXPECT_EQ(imageOf(*service.execImage()), expected);
    EXPECT_EQ(service.execImage()->count(), 40);
    // Until New, Load or Read, the image holds what the file held.
    EXPECT_EQ(imageOf(service), expected);
}

TEST_F(PagerServiceTest, ABadExecFileCountsAsMissingAndLeavesTheImageAllFF) {
    const std::vector<uint8_t> exec = counting(48);
    const std::string good = archiveOf(exec, 16);
    // Flips one hex digit of a line while its checksum stays as it was. Index 9 is the second
    // digit of the first data byte, after type, length and four address digits. Each call splits
    // `good` anew, so one case does not carry the damage of another.
    auto spoilt = [&good](std::size_t line) {
        std::vector<std::string> lines = linesOf(good);
        char& digit = lines[line][9];
        digit = digit == '0' ? '1' : '0';
        return joinLines(lines, "\r\n");
    };
    struct Case {
        const char* what;
        std::string text;
        uint16_t status;
    };
    const Case cases[] = {
        {"checksum of the first data record", spoilt(1), 2},
        {"checksum of the last data record", spoilt(3), 2},
        {"checksum of the end record", spoilt(4), 2},
        {"no end record", joinLines({headerLine(), linesOf(good)[1]}, "\r\n"), 7},
        {"header of another archive", joinLines({headerLine("SOMETHING"), endLine(0)}, "\n"), 4},
    };
    for (const Case& c : cases) {
        writeFile("vorpager.sys", c.text);
        TPagerService service(TPagerService::codeplugSize);
        EXPECT_FALSE(service.hasExecImage()) << c.what;
        EXPECT_EQ(service.execStatus(), c.status) << c.what;
        EXPECT_EQ(imageOf(service), allFF) << c.what;
    }
}

TEST_F(PagerServiceTest, SaveWritesAHeaderSixteenDataLinesAndTheEndLine) {
    TPagerService service(TPagerService::codeplugSize);
    ASSERT_EQ(service.saveArchive("all-ff.cpg", 16), 0);
    const std::string text = readFile("all-ff.cpg");
    const std::vector<std::string> lines = linesOf(text);
    // One header, 256 / 16 = 16 data lines and one end line. That the last one compares equal
    // below also shows that the file ends with CR LF.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines.front(), "S00C00004D455249444F54455842");
    // The length byte 13 hex is 19: two address bytes, 16 data bytes and the checksum. The bytes
    // from the length on add up to 13 + 00 + 10 + 16 times FF = 1013 hex, and the complement of
    // the low byte 13 is EC.
    EXPECT_EQ(lines[2], "S1130010FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEC");
    for (int k = 0; k < 16; ++k) {
        // The high address byte stays 0 because the last line starts at 16 * 15 = 240, which gives
        // S11300F0.
        EXPECT_EQ(lines[1 + k].substr(0, 8), "S113" + hexByte(0) + hexByte(16 * k)) << k;
        EXPECT_EQ(lines[1 + k].substr(8, 32), std::string(32, 'F')) << k;
    }
    EXPECT_EQ(lines.back(), "S90901005155494C4C4F1F");
}

TEST_F(PagerServiceTest, ASavedArchiveLoadsBackIntoTheSameImage) {
    const std::vector<uint8_t> image = counting(256, 1);
    TPagerService saved(TPagerService::codeplugSize);
    fill(saved, image);
    ASSERT_EQ(saved.saveArchive("round.cpg", 16), 0);
    TPagerService loaded(TPagerService::codeplugSize);
    ASSERT_EQ(loaded.loadArchive("round.cpg"), 0);
    EXPECT_EQ(imageOf(loaded), image);
    EXPECT_EQ(loaded.count(), 256);
}

// A round trip through the service alone would miss an error that its reader and writer share, so
// a separate program converts the archive to plain bytes here.
TEST_F(PagerServiceTest, AnotherSRecordReaderReadsTheSavedArchive) {
    std::string srecCat;
    for (const char* dirName : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (fs::exists(fs::path(dirName) / "srec_cat")) {
            srecCat = (fs::path(dirName) / "srec_cat").string();
        }
    }
    if (srecCat.empty()) {
        GTEST_SKIP() << "srec_cat (Debian package srecord) is not installed";
    }
    const std::vector<uint8_t> image = counting(256, 5);
    TPagerService service(TPagerService::codeplugSize);
    fill(service, image);
    ASSERT_EQ(service.saveArchive("other.cpg", 16), 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 of the child go to /dev/null, which keeps its messages out of the test
    // output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {srecCat, "other.cpg", "-o", "other.bin", "-binary"};
    std::vector<char*> argv;
    // `argv` points into the strings of `args`, so `args` must not be changed between here and the
    // spawn. The null pointer added after the loop ends the list, as posix_spawn requires.
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, srecCat.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waiting for the child comes before reading other.bin, which is complete only once the
    // program has ended.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string binary = readFile("other.bin");
    // The records start at address 0, so a byte's offset in the binary file is its index in the
    // image.
    EXPECT_EQ(std::vector<uint8_t>(binary.begin(), binary.end()), image);
}

TEST_F(PagerServiceTest, DataBytesFillTheImageInFileOrder) {
    const std::vector<uint8_t> long300 = counting(300, 9);
    const std::vector<uint8_t> short100 = counting(100, 4);
    std::vector<uint8_t> first256(long300.begin(), long300.begin() + 256);
    std::vector<uint8_t> padded100 = short100;
    padded100.resize(256, 0x00);

    // The addresses 0080, 0000 and 7777 have no effect on where bytes land: the data records are
    // strung together as A1 A2 B1 C1. The two EE bytes belong to a header record and are neither
    // stored nor counted, hence the count of 4.
    const std::string outOfOrder =
        joinLines({headerLine(), srecLine(1, 0x0080, {0xA1, 0xA2}), srecLine(1, 0x0000, {0xB1}),
                   srecLine(0, 0x0000, {0xEE, 0xEE}), srecLine(1, 0x7777, {0xC1}), endLine(4)},
                  "\r\n");
    std::vector<uint8_t> inFileOrder = {0xA1, 0xA2, 0xB1, 0xC1};
    inFileOrder.resize(256, 0x00);

    struct Case {
        const char* what;
        std::string text;
        std::vector<uint8_t> image;
        uint16_t count;
    };
    const Case cases[] = {
        {"300 bytes: the first 256", archiveOf(long300, 20), first256, 256},
        {"100 bytes: the rest 0", archiveOf(short100, 16), padded100, 100},
        {"addresses out of order, a header record between", outOfOrder, inFileOrder, 4},
        {"no data at all", joinLines({headerLine(), endLine(0)}, "\r\n"),
         std::vector<uint8_t>(256, 0x00), 0},
    };
    for (const Case& c : cases) {
        writeFile("in.cpg", c.text);
        // A fresh service holds FF throughout, so the zeros expected after a short or empty
        // archive prove that the load itself fills the rest.
        TPagerService service(TPagerService::codeplugSize);
        EXPECT_EQ(service.loadArchive("in.cpg"), 0) << c.what;
        EXPECT_EQ(imageOf(service), c.image) << c.what;
        EXPECT_EQ(service.count(), c.count) << c.what;
    }
}

TEST_F(PagerServiceTest, AFailedLoadLeavesTheImageAsItWas) {
    const std::vector<uint8_t> before = counting(256, 77);
    // 18 lines: the header at 0, data records at 1 to 16, the end record at 17. Index 10 is thus
    // the tenth data record and index 16 the last.
    const std::vector<std::string> good = linesOf(archiveOf(counting(256, 1)));
    std::vector<std::string> badChecksum = good;
    badChecksum[10][12] = badChecksum[10][12] == '0' ? '1' : '0';
    std::vector<std::string> cutShort = good;
    // 20 characters leave 12 data digits, or 6 of the 16 bytes that the length byte still
    // announces.
    cutShort[16].resize(20);
    const std::vector<std::string> noEnd(good.begin(), good.end() - 1);

    struct Case {
        const char* what;
        std::string text;
        uint16_t status;
    };
    const Case cases[] = {
        {"checksum error in the tenth data record", joinLines(badChecksum, "\r\n"), 2},
        {"the last data record cut short", joinLines(cutShort, "\r\n"), 3},
        {"no end record", joinLines(noEnd, "\r\n"), 7},
        {"not an archive", "Dear diary,\n", 1},
    };
    TPagerService service(TPagerService::codeplugSize);
    for (const Case& c : cases) {
        // Refilled for each case, so that damage from one does not hide or cause a failure in the
        // next. The patterns start at 77 and 1 and so differ at every position: even a single byte
        // taken from the archive would show.
        fill(service, before);
        writeFile("bad.cpg", c.text);
        EXPECT_EQ(service.loadArchive("bad.cpg"), c.status) << c.what;
        EXPECT_EQ(imageOf(service), before) << c.what;
    }
    EXPECT_EQ(service.loadArchive("missing.cpg"), TArchiveFile::cannotOpen);
    EXPECT_EQ(imageOf(service), before);
}

TEST_F(PagerServiceTest, TheDefaultCodeplugIsFoundWhateverTheCaseOfItsName) {
    TPagerService service(TPagerService::codeplugSize);
    // The failed lookup is not remembered: the same service finds the file below once it has been
    // written.
    EXPECT_EQ(service.loadDefaultCodeplug(), TArchiveFile::cannotOpen);
    EXPECT_EQ(imageOf(service), allFF);

    const std::vector<uint8_t> image = counting(256, 2);
    writeFile("VORPAGER.INI", archiveOf(image));
    EXPECT_EQ(service.loadDefaultCodeplug(), 0);
    EXPECT_EQ(imageOf(service), image);
}

TEST_F(PagerServiceTest, AFailedSaveIsAnErrorAndKeepsTheOldArchive) {
    const std::string old = archiveOf(counting(256, 3));
    writeFile("keep.cpg", old);
    TPagerService service(TPagerService::codeplugSize);
    uint16_t status = 0;
    {
        // Room for about half of the archive, as on a nearly full disk.
        FileSizeLimit limit(400);
        // The archive comes to 758 bytes: 30 for the header, 16 times 44 for the data lines and 24
        // for the end line. With 400 the write breaks off among the data records, after the file
        // has been begun.
        status = service.saveArchive("keep.cpg", 16);
    }
    EXPECT_EQ(status, TArchiveFile::cannotOpen);
    EXPECT_EQ(readFile("keep.cpg"), old);
    // The old archive is the directory's only entry, so a failed save leaves no partial or
    // temporary file beside it.
    EXPECT_EQ(entriesOf("."), std::vector<std::string>{"keep.cpg"});
}

TEST_F(PagerServiceTest, RecordLengths) {
    const std::vector<uint8_t> image = counting(256, 6);
    TPagerService service(TPagerService::codeplugSize);
    fill(service, image);
    // A record without data could never finish the image, and one above the maximum is refused
    // too. Both are turned down before a file is created.
    EXPECT_EQ(service.saveArchive("zero.cpg", 0), TArchiveFile::badLength);
    EXPECT_EQ(service.saveArchive("huge.cpg", TArchiveFile::maxRecordBytes + 1),
              TArchiveFile::badLength);
    EXPECT_FALSE(fs::exists("zero.cpg"));
    EXPECT_FALSE(fs::exists("huge.cpg"));

    // 100 does not divide 256: the last record holds the 56 bytes left.
    ASSERT_EQ(service.saveArchive("odd.cpg", 100), 0);
    const std::vector<std::string> lines = linesOf(readFile("odd.cpg"));
    ASSERT_EQ(lines.size(), 5u);
    // The third data record starts at 200, which is C8 hex, and its length 3B hex is 59: 56 data
    // bytes, two for the address and one for the checksum.
    EXPECT_EQ(lines[3].substr(0, 8), "S13B00C8");
    EXPECT_EQ(lines[4], "S90901005155494C4C4F1F");
    TPagerService loaded(TPagerService::codeplugSize);
    ASSERT_EQ(loaded.loadArchive("odd.cpg"), 0);
    EXPECT_EQ(imageOf(loaded), image);
}
