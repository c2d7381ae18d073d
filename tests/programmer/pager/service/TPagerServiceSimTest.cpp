// The pager service's transfers: the EXEC file decides whether there is a protocol at all,
// and a transfer opens and closes the port around one read or write of the protocol.
#include "programmer/pager/service/TPagerService.h"

#include "programmer/port/TransferStatus.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class TPagerServiceSim : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "service-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        sim.stop();
        ::unsetenv("VORPAGER_COM3");
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void installExecFile() { fs::copy_file(EXEC_IMAGE_PATH, dir / "VORPAGER.SYS"); }
    void startSim(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--fast", "--link", (dir / "COM3").string(), "--store",
                                         (dir / "pager.cpg").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(sim.start(PAGERSIM_PATH, args, 20s)) << sim.error();
        ::setenv("VORPAGER_COM3", (dir / "COM3").c_str(), 1);
    }
    TPagerStore::Codeplug stored() const {
        TPagerStore::Codeplug codeplug{};
        std::string error;
        EXPECT_EQ(TPagerStore(dir / "pager.cpg").load(codeplug, error),
                  TPagerStore::LoadResult::loaded)
            << error;
        return codeplug;
    }

    fs::path dir;
    fs::path previous;
    TSimulatorProcess sim;
};

} // namespace

TEST_F(TPagerServiceSim, WithoutTheExecFileEveryTransferAnswers14) {
    TPagerService service(TPagerService::codeplugSize);
    EXPECT_FALSE(service.hasExecImage());
    EXPECT_EQ(service.readPager(2), transferStatus::noExecFile);
    EXPECT_EQ(service.programPager(2), transferStatus::noExecFile);
    EXPECT_EQ(service[0], 0xFF); // the image stays as it was
}

TEST_F(TPagerServiceSim, ReadReplacesTheImageAndProgramSendsIt) {
    installExecFile();
    startSim({});
    TPagerService service(TPagerService::codeplugSize);
    ASSERT_TRUE(service.hasExecImage());

    ASSERT_EQ(service.readPager(2), 0);
    const auto pager = TPagerStore::defaultCodeplug();
    for (int i = 0; i < TPagerService::codeplugSize; ++i) {
        ASSERT_EQ(service[i], pager[i]) << "byte " << i;
    }

    service[50] = 0x5A;
    ASSERT_EQ(service.programPager(2), 0);
    EXPECT_EQ(stored()[50], 0x5A);
}

TEST_F(TPagerServiceSim, AFailedReadLeavesTheImageAndAMissingPortIsNotAvailable) {
    installExecFile();
    startSim({"--dead-line"});
    TPagerService service(TPagerService::codeplugSize);
    service[7] = 0x11;
    EXPECT_EQ(service.readPager(2), transferStatus::noEcho);
    EXPECT_EQ(service[7], 0x11);

    ::setenv("VORPAGER_COM4", (dir / "no-such-device").c_str(), 1);
    EXPECT_EQ(service.readPager(3), transferStatus::notAvailable);
    ::unsetenv("VORPAGER_COM4");
}

TEST_F(TPagerServiceSim, MaskingMergesTheDesktopIntoThePagersCodeplug) {
    TPagerService service(TPagerService::codeplugSize); // image all 0xFF: the "pager"
    TByteBuffer desktop(TPagerService::codeplugSize, 0x00);
    service.applyMask(desktop);
    EXPECT_EQ(service[0], 0xFF);   // byte 0 kept from the pager
    EXPECT_EQ(service[1], 0x00);   // taken from the desktop
    EXPECT_EQ(service[9], 0xCC);   // mask 0x33: bits 0, 1, 4, 5 from the desktop
    EXPECT_EQ(service[95], 0xFF);  // serial number kept
    EXPECT_EQ(service[200], 0xFF); // bytes 106 to 255 kept
    EXPECT_EQ(service.verifyMask(desktop), 0);
    service[20] ^= 0x01;
    EXPECT_EQ(service.verifyMask(desktop), transferStatus::notProgrammed);
}

// The read-back after a programming: what the pager stored against what was sent.
TEST_F(TPagerServiceSim, TheReadBackFindsWhatThePagerDidNotStore) {
    installExecFile();
    startSim({});
    TPagerService service(TPagerService::codeplugSize);
    ASSERT_EQ(service.readPager(2), 0);
    service[50] = 0x5A;
    ASSERT_EQ(service.programPager(2), 0);
    EXPECT_EQ(service.verifyPager(2), 0);
    EXPECT_EQ(service[50], 0x5A); // the image is what was sent, not what was read

    sim.stop();
    startSim({"--bit-flip"});
    service[51] = 0xA5;
    ASSERT_EQ(service.programPager(2), 0); // the pager confirms all the same
    EXPECT_EQ(service.verifyPager(2), transferStatus::notStored);
    EXPECT_EQ(stored()[20], service[20] ^ 0x01);
    EXPECT_EQ(service[51], 0xA5);

    // A pager that answers the read-back as unprogrammed did not keep what it confirmed.
    sim.stop();
    startSim({"--unprogrammed"});
    ASSERT_EQ(service.programPager(2), 0);
    EXPECT_EQ(service.verifyPager(2), transferStatus::notStored);
    EXPECT_EQ(service[51], 0xA5);

    sim.stop();
    startSim({"--dead-line"});
    EXPECT_EQ(service.verifyPager(2), transferStatus::noEcho);
}

namespace {

// A trace line: its text after the time.
struct TTraceLine {
    std::string text;
    char direction = 0; // '>' or '<' for a burst
    std::size_t count = 0;
    std::string bytes;
};

std::vector<TTraceLine> traceLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<TTraceLine> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        TTraceLine entry;
        entry.text = line.size() > 11 ? line.substr(11) : line;
        if (!entry.text.empty() && (entry.text[0] == '>' || entry.text[0] == '<')) {
            entry.direction = entry.text[0];
            entry.count = std::stoul(entry.text.substr(1, 4));
            entry.bytes = entry.text.substr(6);
        }
        lines.push_back(entry);
    }
    return lines;
}

std::size_t bytesMoved(const std::vector<TTraceLine>& lines, char direction) {
    std::size_t total = 0;
    for (const TTraceLine& line : lines) {
        if (line.direction == direction) {
            total += line.count;
            EXPECT_EQ(line.bytes.size(), 3 * line.count) << line.text;
        }
    }
    return total;
}

bool has(const std::vector<TTraceLine>& lines, const std::string& text) {
    for (const TTraceLine& line : lines) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// With VORPAGER_TRACE the bytes of a read add up to the wire's: the wake-up byte, the
// identification, the command frame and the EXEC image with their echoes, 256 codeplug bytes;
// a pager's password shows only as stars.
TEST_F(TPagerServiceSim, VorpagerTraceRecordsEveryTransferWithoutThePassword) {
    installExecFile();
    startSim({"--password", "OPEN 42"});
    const fs::path file = dir / "trace.txt";
    ::setenv("VORPAGER_TRACE", file.c_str(), 1);
    TPagerService service(TPagerService::codeplugSize);
    ::unsetenv("VORPAGER_TRACE");
    EXPECT_EQ(service.traceError(), "");
    ASSERT_NE(service.trace(), nullptr);
    service.setPassword("OPEN 42");
    ASSERT_EQ(service.readPager(2), 0);
    service.trace()->note("end of the test's read");

    const auto lines = traceLines(file);
    EXPECT_TRUE(has(lines, "open COM3 on " + (dir / "COM3").string()));
    EXPECT_TRUE(has(lines, "speed 2400"));
    EXPECT_TRUE(has(lines, "speed 9600"));
    EXPECT_TRUE(has(lines, "read begins: about 809 bytes both ways"));
    EXPECT_TRUE(has(lines, "identification: 25 bytes, version 12, C N, status 3E"));
    EXPECT_TRUE(has(lines, "password: 10 bytes and their echo follow, written as **"));
    EXPECT_TRUE(has(lines, "password reply: C1 (accepted)"));
    EXPECT_TRUE(has(lines, "command frame sent, echo 7 of 7 bytes"));
    EXPECT_TRUE(has(lines, "EXEC image sent and echoed: 256 bytes, byte 5 = 00"));
    EXPECT_TRUE(has(lines, "codeplug received: 256 bytes, byte 0 = 2C (programmed)"));
    EXPECT_TRUE(has(lines, "status 0: success"));
    EXPECT_TRUE(has(lines, "close"));
    // Out: wake-up, password, frame, EXEC. Back: their echoes, the identification, the
    // password reply, the codeplug.
    EXPECT_EQ(bytesMoved(lines, '>'), 1u + 10 + 7 + 256);
    EXPECT_EQ(bytesMoved(lines, '<'), 1u + 25 + 10 + 1 + 7 + 256 + 256);

    // The encoded password appears nowhere, in any spacing; its bytes are stars.
    const std::string encoded = THardContact::encodePassword("OPEN 42");
    std::string hex;
    for (const char c : encoded) {
        char byte[4];
        std::snprintf(byte, sizeof byte, " %02X", static_cast<unsigned char>(c));
        hex += byte;
    }
    std::ifstream in(file);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find(hex), std::string::npos);
    EXPECT_EQ(all.find(encoded), std::string::npos);
    EXPECT_EQ(all.find("OPEN 42"), std::string::npos);
    std::size_t stars = 0;
    for (std::size_t at = all.find("**"); at != std::string::npos; at = all.find("**", at + 2)) {
        ++stars;
    }
    EXPECT_EQ(stars, 1u /* the notice */ + 10 + 10 + 1);
}

TEST_F(TPagerServiceSim, ATraceThatCannotBeWrittenIsReported) {
    installExecFile();
    ::setenv("VORPAGER_TRACE", (dir / "missing" / "trace.txt").c_str(), 1);
    TPagerService service(TPagerService::codeplugSize);
    ::unsetenv("VORPAGER_TRACE");
    EXPECT_EQ(service.trace(), nullptr);
    EXPECT_EQ(service.traceError(), "No such file or directory");
}
