// vorpager-cpg read and program on ports named by their device paths, as on a bench of
// USB adapters: more nests than COM1 to COM4 side by side, the port named as given and the
// device it led to in the result, the logs and the registry, and a device that is gone or
// disappears during the transfer said to be so.
#include "tests/platform/pc/TFakeSerialTree.h"
#include "tests/tools/cpg/CpgPagerFixture.h"

namespace {

class CpgPortPathTest : public CpgPagerFixture {
protected:
    // A simulated pager of its own behind a link in its own folder, its serial number made of
    // `digit`.
    TSimulatorProcess& nestAt(const fs::path& folder, char digit,
                              const std::vector<std::string>& options = {}) {
        fs::create_directories(folder);
        Codeplug own = TPagerStore::defaultCodeplug();
        std::fill_n(own.begin() + 92, 10, digit);
        EXPECT_TRUE(TPagerStore(folder / "pager.cpg").save(own));
        nests.push_back(std::make_unique<TSimulatorProcess>());
        std::vector<std::string> args = {"--fast", "--link", (folder / "port").string(), "--store",
                                         (folder / "pager.cpg").string()};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_TRUE(nests.back()->start(PAGERSIM_PATH, args, 20s)) << nests.back()->error();
        return *nests.back();
    }

    std::vector<std::unique_ptr<TSimulatorProcess>> nests;
};

// The digit of nest n, of which its serial number is made.
char serialDigit(int n) {
    return static_cast<char>('0' + n);
}

} // namespace

// Six nests at once, each named by its device path (the last one relative to the current
// directory): each run programs its own pager, and names the port as given and the device.
TEST_F(CpgPortPathTest, AsManyNestsAsThereAreDevicesRunSideBySide) {
    constexpr int count = 6;
    std::vector<std::string> ports;
    std::vector<TChildProcess*> runs;
    for (int n = 1; n <= count; ++n) {
        const fs::path folder = dir / ("adapter" + std::to_string(n));
        nestAt(folder, serialDigit(n));
        ports.push_back(n < count
                            ? (folder / "port").string()
                            : (folder / "port").lexically_relative(fs::current_path()).string());
        // Codeplugs of their own: the registry gives a Code A to one pager only.
        const fs::path in = dir / ("in" + std::to_string(n) + ".cpg");
        archive(in, withFields(desktop, {{fieldId::codeA, "000000" + std::to_string(n)}}));
        runs.push_back(&start({"program", "--port", ports.back(), in.string()}));
    }
    ASSERT_FALSE(ports.back().starts_with("/")) << "the current directory is not above " << dir;
    for (int n = 1; n <= count; ++n) {
        const TRun r = finish(*runs[n - 1]);
        const std::string& device = nests[n - 1]->devicePath();
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, ports[n - 1] + " (" + device + "): serial " +
                             std::string(10, serialDigit(n)) + ", inventory none, Code A 000000" +
                             std::to_string(n) + ", Code B none: programmed\n");
        EXPECT_TRUE(contains(r.err, ports[n - 1] + ": writing: 1,321/1,321 bytes")) << r.err;
    }
    const auto lines = programmingLog();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const std::string entry = "\"port\":\"" + ports[n - 1] + "\",\"device\":\"" +
                                  nests[n - 1]->devicePath() + "\",\"serial\":\"" +
                                  std::string(10, serialDigit(n)) + "\"";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&entry](const std::string& l) { return contains(l, entry); }),
                  1)
            << entry;
        const auto rows = historyOf(std::string(10, serialDigit(n)));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].port, ports[n - 1]);
        EXPECT_EQ(rows[0].device, nests[n - 1]->devicePath());
    }
}

// A device path without links is its own device: the result line names it once.
TEST_F(CpgPortPathTest, ADeviceWithoutLinksIsNamedOnce) {
    const TSimulatorProcess& nest = nestAt(dir / "plain", '3');
    const TRun r = cpg({"read", "--port", nest.devicePath(), (dir / "out.cpg").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, nest.devicePath() + ": serial 3333333333, software 12: read into " +
                         (dir / "out.cpg").string() + "\n");
}

// The pager's line hangs up half-way through (the simulator closes it, and its device goes):
// the failure says that the device disappeared.
TEST_F(CpgPortPathTest, ADeviceThatDisappearsDuringTheTransferIsSaidToBeGone) {
    const TSimulatorProcess& nest = nestAt(dir / "flaky", '4', {"--hang-up"});
    const std::string port = (dir / "flaky" / "port").string();
    const std::string device = nest.devicePath();
    const TRun r = cpg({"read", "--port", port, (dir / "out.cpg").string()});
    EXPECT_EQ(r.code, 27) << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: " + port + ": *** Protocol Error *** No line-echo"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "vorpager-cpg: " + port + ": " + port + " (" + device +
                                    ") disappeared while it was open.\n"))
        << r.err;
}

// A stable name that leads to nothing: the adapter was there (udev made the link for it).
TEST_F(CpgPortPathTest, AStableNameThatLeadsToNothingSaysTheAdapterIsGone) {
    TFakeSerialTree tree(dir / "machine");
    const fs::path byId = tree.plugIn({}, "");
    const TRun r = cpg({"program", "--port", byId.string(), (dir / "Vorpager.ini").string()});
    EXPECT_EQ(r.code, 5) << r.err;
    EXPECT_TRUE(contains(r.err, "Specified hard-contact port is not available")) << r.err;
    EXPECT_TRUE(contains(r.err, " was there and is gone: the link leads to ")) << r.err;
    // A brltty running meanwhile (other tests start one) adds a sentence after it.
    EXPECT_TRUE(contains(r.err, "/dev/ttyUSB0, which no longer exists.")) << r.err;
    EXPECT_TRUE(backups().empty());
}
