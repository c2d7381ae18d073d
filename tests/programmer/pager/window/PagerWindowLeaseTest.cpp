// The pager window with a station's lease (TRegistry::claimInRun): a central registry on a
// real SQLite file whose server can be made to go away (TOutageStore), the station's own file
// beside it, against the simulated pager with a new pager after each one programmed.
// Program Pager Sequential goes on with the lease while the server is gone, then shows the
// lease's message and touches no pager; Program Pager Single is told of another station's
// leased number and is not offered to reuse it.
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TCapcode.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/pager/window/TRegistryAccess.h"
#include "programmer/port/TransferStatus.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/registry/sqlite/TSqliteStationStore.h"
#include "programmer/registry/sqlite/TSqliteStore.h"
#include "tests/programmer/pager/window/PagerWindowFixture.h"
#include "tests/programmer/registry/TOtherStation.h"
#include "tests/programmer/registry/TOutageStore.h"

namespace {

namespace ts = transferStatus;

// The fixture puts BENCH-1's registry access between the desktop codeplug and two SQLite files,
// and keeps a hook on the server side so that a test can cut it off in mid-run. The tests queue
// their key presses first, run a window with exec, then compare the window's steps, the pager's
// write count, the log and what a second station reads from the central file.
class PagerWindowLeaseTest : public PagerWindowFixture {
protected:
    void SetUp() override {
        PagerWindowFixture::SetUp();
        settings.file = registryFile;
        settings.identity = {"BENCH-1", "ann", "vorpager", "1.0.0"};
        // The opener captures this to hand the outage store out through server, so access may not
        // be used after the fixture is gone.
        access = TRegistryAccess(settings, [this](const TRegistrySettings& s,
                                                  TRegistryStatus& status) {
            auto store = TSqliteStore::open(s.file, status);
            if (!store) {
                return std::unique_ptr<TRegistry>();
            }
            auto outage = std::make_unique<TOutageStore>(std::move(store));
            // The raw pointer is taken before the store moves into the registry, since the move
            // leaves outage null. The registry owns the store from then on, so server is good only
            // as long as that registry lives.
            server = outage.get();
            auto registry = std::make_unique<TRegistry>(std::move(outage), s.identity);
            registry->useStation(
                [file = stationFile](TRegistryStatus& opened) -> std::unique_ptr<TStationStore> {
                    return TSqliteStationStore::open(file, opened);
                },
                s.file.string(), 1);
            return registry;
        });
        ASSERT_EQ(TGlobals::pager()->loadDefaultCodeplug(), 0);
        TFieldList fields;
        ASSERT_EQ(fields.build(&image()), TFieldList::stOk);
        fields.find(fieldId::inventory)->setText("0000000100");
        fields.find(fieldId::codeA)->setText("001000007");
        // Frame and phase are derived from Code A, so all three are set together whenever the
        // capcode changes.
        fields.find(fieldId::frameA)->setText(std::to_string(TCapcode::defaultFrame(1000007)));
        fields.find(fieldId::phase)->setWord(TCapcode::defaultPhase(1000007));
        // The field list is written back here, so that the window finds inventory 0000000100 and
        // Code A 001000007 in the desktop image.
        fields.storeAll(image());
    }
    TRecordingPagerWindow* window(TPagerWindow::Operation operation) {
        TRecordingPagerWindow* made = newWindow(operation);
        made->useRegistry(access, "FLEET.CPG",
                          operation == &TPagerWindow::sequentialFlow ? "run-1" : "");
        return made;
    }

    std::filesystem::path registryFile = dir.path() / "central.sqlite";
    std::filesystem::path stationFile = dir.path() / "registry.sqlite";
    TRegistrySettings settings;
    TRegistryAccess access;
    // Null until the opener has run, and not owned here.
    TOutageStore* server = nullptr;
    // Opens the central file by itself, not through the outage store, so it still reads the
    // registry while server->down is set. It must stay declared after registryFile, which its
    // initializer uses.
    TOtherStation central{registryFile, "BENCH-9"};
};

TEST_F(PagerWindowLeaseTest, ASequenceGoesOnWithItsLeaseAndThenStopsUntouched) {
    startPager({"--fresh-pagers", "--serial", "4711000001"});
    EXPECT_EQ(exec(window(&TPagerWindow::sequentialFlow)), 0);
    // The pager's numbers, and the next step leased ahead.
    const auto held = central.holders();
    // Two steps of two numbers each: 0000000100 and 001000007 are in the pager, 0000000101 and
    // 001000008 are leased, hence the two counted below.
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(
        std::count_if(held.begin(), held.end(),
                      [](const std::string& h) { return h.ends_with(" lease:BENCH-1 leased"); }),
        2);
    ASSERT_NE(server, nullptr);
    server->down = true;
    // The next press counts on from the desktop as the application does; the lease has it.
    TRecordingPagerWindow* second = window(&TPagerWindow::sequentialFlow);
    EXPECT_EQ(exec(second), 0);
    // The desktop still holds the first pager's numbers, so one step takes it to 0000000101 and
    // 001000008. This is read before the next exec, which deletes the window.
    EXPECT_EQ(second->sequenceSteps(), 1);
    // The second pager is programmed, but with the server down its row has not reached the central
    // file.
    EXPECT_EQ(central.history().size(), 1u);
    EXPECT_TRUE(logLines().back().find("\"registry\":\"programmed\"") != std::string::npos)
        << logLines().back();

    const int writes = pager.count("command write", std::chrono::milliseconds(0));
    h.check([&] {
         EXPECT_TRUE(shows(" Error "));
         EXPECT_TRUE(shows("*** Registry Error ***"));
         EXPECT_TRUE(shows("The registry server cannot be"));
         EXPECT_TRUE(shows("reached; no addresses are left in"));
         EXPECT_TRUE(shows("this station's lease."));
     }).press(kb::Enter);
    TRecordingPagerWindow* third = window(&TPagerWindow::sequentialFlow);
    EXPECT_EQ(exec(third), ts::noRegistry);
    // The second pager used up the leased step, so the claim after the read finds no number and
    // the flow ends before the backup and the write.
    EXPECT_EQ(third->names(), std::vector<std::string>{"read"});
    EXPECT_EQ(pager.count("command write", std::chrono::milliseconds(0)), writes);
    EXPECT_TRUE(logLines().back().find("\"status\":19,") != std::string::npos) << logLines().back();

    server->down = false;
    TRegistry::TSyncReport report;
    ASSERT_TRUE(access.opened()->sync(report).ok());
    // Only the second pager's row was waiting; the refused third press adds none.
    EXPECT_EQ(report.sent, 1);
    const auto rows = central.history();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].serial, "4711000002");
    EXPECT_EQ(rows[0].numbers.codeA, 1000008u);
    EXPECT_EQ(rows[0].runId, "run-1");
    // Ending the run gives up the leases left over, so the last word of each holder, its state,
    // must now be programmed.
    access.endRun();
    for (const std::string& held : central.holders()) {
        EXPECT_EQ(held.substr(held.rfind(' ') + 1), "programmed") << held;
    }
}

TEST_F(PagerWindowLeaseTest, ANumberOfAnotherStationsLeaseIsToldAndNotOfferedForReuse) {
    startPager();
    // BENCH-1's own run leases the default codeplug's first steps...
    EXPECT_EQ(exec(window(&TPagerWindow::sequentialFlow)), 0);
    // ...and another station's desktop has the next one.
    TFieldList fields;
    ASSERT_EQ(fields.build(&image()), TFieldList::stOk);
    // These are exactly the numbers one step past BENCH-1's pager, the ones its run leased ahead.
    fields.find(fieldId::inventory)->setText("0000000101");
    fields.find(fieldId::codeA)->setText("001000008");
    fields.find(fieldId::frameA)->setText(std::to_string(TCapcode::defaultFrame(1000008)));
    fields.find(fieldId::phase)->setWord(TCapcode::defaultPhase(1000008));
    fields.storeAll(image());
    settings.identity.station = "BENCH-3";
    TRegistryAccess other(settings, &openRegistry);
    const int writes = pager.count("command write", std::chrono::milliseconds(0));
    h.check([&] {
         EXPECT_TRUE(shows(" Error "));
         EXPECT_TRUE(shows("*** Address In Use ***"));
         EXPECT_TRUE(shows("Inventory number 0000000101 is"));
         EXPECT_TRUE(shows("leased to station BENCH-1 since"));
         EXPECT_TRUE(shows("station is not given to another"));
         // A number held by a programmed pager brings up this question; a leased one gets a plain
         // error that Enter closes.
         EXPECT_FALSE(shows("Program anyway?"));
     }).press(kb::Enter);
    // Built with newWindow because the fixture's own helper would pass BENCH-1's access, and a
    // station's own lease would not stand in its way.
    TRecordingPagerWindow* refused = newWindow(&TPagerWindow::programFlow);
    refused->useRegistry(other, "FLEET.CPG", "");
    EXPECT_EQ(exec(refused), ts::addressInUse);
    EXPECT_EQ(pager.count("command write", std::chrono::milliseconds(0)), writes);
    EXPECT_TRUE(logLines().back().find("\"registry\":\"not claimed\"") != std::string::npos)
        << logLines().back();
}

} // namespace
