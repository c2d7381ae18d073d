// The pager service's transfers: the EXEC file decides whether there is a protocol at all,
// and a transfer opens and closes the port around one read or write of the protocol.
#include "programmer/pager/TPagerService.h"

#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimulatorProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Each test makes a fresh folder the current directory and puts the EXEC file, the simulator's
// link and its store there. The service then reaches the simulator through VORPAGER_COM3.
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
        // The simulator is stopped before the folder holding its link and store is removed.
        sim.stop();
        ::unsetenv("VORPAGER_COM3");
        // The process leaves the folder before deleting it, so that the next test starts from a
        // directory that exists.
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The tests that need a protocol call this before they construct the service, and find
    // protocol() set right after construction.
    void installExecFile() { fs::copy_file(EXEC_IMAGE_PATH, dir / "VORPAGER.SYS"); }
    void startSim(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--fast", "--link", (dir / "COM3").string(), "--store",
                                         (dir / "pager.cpg").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(sim.start(PAGERSIM_PATH, args, 20s)) << sim.error();
        ::setenv("VORPAGER_COM3", (dir / "COM3").c_str(), 1);
    }
    // Looks into the simulator's store file instead of reading over the port, so a write is
    // checked without relying on the service's own read.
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
    EXPECT_EQ(service.protocol(), nullptr);
    // Ports count from 0, so 2 is COM3.
    EXPECT_EQ(service.readPager(2), TPagerService::stNoExecFile);
    EXPECT_EQ(service.programPager(2), TPagerService::stNoExecFile);
    EXPECT_EQ(service[0], 0xFF); // the image stays as it was
}

TEST_F(TPagerServiceSim, ReadReplacesTheImageAndProgramSendsIt) {
    installExecFile();
    startSim({});
    TPagerService service(TPagerService::codeplugSize);
    ASSERT_NE(service.protocol(), nullptr);

    ASSERT_EQ(service.readPager(2), 0);
    // The store file does not exist when the simulator starts, so it serves the default codeplug.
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
    // 0x11 differs from the initial 0xFF, so finding it after the failed read shows that the image
    // was neither overwritten nor reset.
    service[7] = 0x11;
    EXPECT_EQ(service.readPager(2), THardContact::stNoEcho);
    EXPECT_EQ(service[7], 0x11);

    ::setenv("VORPAGER_COM4", (dir / "no-such-device").c_str(), 1);
    EXPECT_EQ(service.readPager(3), TPort::stNotAvailable);
    ::unsetenv("VORPAGER_COM4");
}

TEST_F(TPagerServiceSim, MaskingMergesTheDesktopIntoThePagersCodeplug) {
    TPagerService service(TPagerService::codeplugSize); // image all 0xFF: the "pager"
    // The image is all ones and the desktop all zeros, so each 0 bit after the merge came from the
    // desktop. In byte 9, 0xFF with the mask bits 0x33 cleared leaves 0xCC.
    TByteBuffer desktop(TPagerService::codeplugSize, 0x00);
    service.applyMask(desktop);
    EXPECT_EQ(service[0], 0xFF);   // byte 0 kept from the pager
    EXPECT_EQ(service[1], 0x00);   // taken from the desktop
    EXPECT_EQ(service[9], 0xCC);   // mask 0x33: bits 0, 1, 4, 5 from the desktop
    EXPECT_EQ(service[95], 0xFF);  // serial number kept
    EXPECT_EQ(service[200], 0xFF); // bytes 106 to 255 kept
    EXPECT_EQ(service.verifyMask(desktop), 0);
    // Byte 20 comes from the desktop, so one flipped bit there must make the check fail. The same
    // flip in a byte kept from the pager would not count as a difference.
    service[20] ^= 0x01;
    EXPECT_EQ(service.verifyMask(desktop), TPagerService::stNotProgrammed);
}
