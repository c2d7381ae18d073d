#pragma once

// Stations of one registry server, each a copy of vorpager-cpg in a folder of its own (its
// backups, programming.log and its own registry.sqlite beside it), run as a depot runs them:
// VORPAGER_REGISTRY names the server, VORPAGER_STATION the station, VORPAGER_LEASE its lease,
// and each sequential run has a nest of its own (the pager simulator, a new pager after each
// one programmed).
#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/model/TSequentialNumbers.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/registry/postgres/TPostgresStore.h"
#include "tests/support/CodeplugFiles.h"
#include "tests/support/TSimulatedPager.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <vector>

namespace cpgStations {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace codeplugFiles;

struct TRun {
    int code = -1;
    std::string out;
    std::string err;
};

struct TStation {
    std::string name;
    fs::path dir;
};

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A pager's numbers as one text: "0000000100 1000007 1000008".
inline std::string key(const TPagerNumbers& n) {
    return n.inventory + " " + std::to_string(n.codeA) + " " + std::to_string(n.codeB);
}

class CpgStationsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty()) << "no temporary folder";
        for (const char* name : {"VORPAGER_TRACE", "VORPAGER_PAGER_PASSWORD", "VORPAGER_COM1",
                                 "VORPAGER_REGISTRY", "VORPAGER_STATION", "VORPAGER_LEASE"}) {
            ::unsetenv(name);
        }
        // The archive of every run: inventory 0000000100, Code A 1000007, an individual Code
        // B 1000008.
        image = toBuffer(archived(fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini"));
        TFieldList fields;
        ASSERT_EQ(fields.build(&image), TFieldList::stOk);
        fields.find(fieldId::inventory)->setText("0000000100");
        TFieldDescriptor* second = fields.find(fieldId::secondAddress);
        second->setItemMask(1);
        second->setWord(1);
        fields.storeAll(image);
        archivePath = root / "batch.cpg";
        archive(archivePath, fromBuffer(image));
    }
    void TearDown() override {
        children.clear();
        nests.clear();
    }

    // A registry made on the server as registry init makes it.
    static void init(const std::string& conninfo) {
        TRegistryStatus status;
        ASSERT_NE(TPostgresStore::open(conninfo, "cpg_lease_tests", status,
                                       TPostgresStore::TSchemaUse::bring),
                  nullptr)
            << status.cause;
    }

    TStation station(const std::string& name) {
        TStation s{name, root / name};
        fs::create_directories(s.dir);
        fs::copy_file(VORPAGER_CPG, s.dir / "vorpager-cpg");
        fs::copy_file(fs::path(VORPAGER_RUN_DIR) / "vorpager.sys", s.dir / "vorpager.sys");
        fs::copy_file(fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini", s.dir / "Vorpager.ini");
        return s;
    }
    // A nest of its own whose pagers count up from `serial`.
    TSimulatedPager& nest(const std::string& serial) {
        const fs::path folder = root / ("nest" + std::to_string(nests.size()));
        fs::create_directories(folder);
        nests.push_back(std::make_unique<TSimulatedPager>(folder, 1));
        EXPECT_TRUE(nests.back()->start({"--fresh-pagers", "--serial", serial}))
            << nests.back()->error();
        return *nests.back();
    }

    // vorpager-cpg of the station, on the server, with the lease and the nest given.
    TChildProcess& start(const TStation& s, const std::string& conninfo, int lease,
                         std::vector<std::string> args, const TSimulatedPager* at = nullptr,
                         bool withInput = false) {
        std::vector<std::string> environment = {"VORPAGER_REGISTRY=" + conninfo,
                                                "VORPAGER_STATION=" + s.name,
                                                "VORPAGER_LEASE=" + std::to_string(lease)};
        if (at != nullptr) {
            environment.push_back("VORPAGER_COM1=" + at->link().string());
        }
        children.push_back(std::make_unique<TChildProcess>());
        args.insert(args.begin(), "vorpager-cpg");
        EXPECT_TRUE(children.back()->start((s.dir / "vorpager-cpg").string(), args, withInput,
                                           environment));
        return *children.back();
    }
    static TRun finish(TChildProcess& child) {
        const TSystemClock clock;
        TRun result;
        EXPECT_TRUE(child.finish(clock, clock.now() + 120s));
        result.code = child.exitCode();
        result.out = child.output();
        result.err = child.errors();
        return result;
    }
    TRun cpg(const TStation& s, const std::string& conninfo, std::vector<std::string> args) {
        return finish(start(s, conninfo, 0, std::move(args)));
    }
    static void enter(TChildProcess& child, int lines = 1) {
        const TSystemClock clock;
        EXPECT_TRUE(child.write(std::string(static_cast<std::size_t>(lines), '\n'), clock,
                                clock.now() + 10s));
    }
    // A run of `pagers` from the archive, asking before each pager after the first.
    TChildProcess& sequence(const TStation& s, const std::string& conninfo, int lease,
                            const TSimulatedPager& at, int pagers, bool prompts) {
        std::vector<std::string> args = {"program", "--sequential", std::to_string(pagers),
                                         "--quiet"};
        if (!prompts) {
            args.emplace_back("--no-prompt");
        }
        args.emplace_back(archivePath.string());
        return start(s, conninfo, lease, args, &at, prompts);
    }

    // The registry on the server, as the tests read it.
    static std::unique_ptr<TRegistry> central(const std::string& conninfo) {
        TRegistrySettings settings;
        settings.server = conninfo;
        settings.identity = {"TEST", "tester", "cpg_lease_tests", "1"};
        TRegistryStatus status;
        auto opened = openRegistry(settings, status);
        EXPECT_NE(opened, nullptr) << status.cause;
        return opened;
    }
    static std::vector<TRegistryRecord> history(const std::string& conninfo) {
        std::vector<TRegistryRecord> rows;
        const auto r = central(conninfo);
        EXPECT_TRUE(r != nullptr && r->history("", rows).ok());
        return rows;
    }
    static std::vector<THolding> holdings(const std::string& conninfo) {
        std::vector<THolding> held;
        const auto r = central(conninfo);
        EXPECT_TRUE(r != nullptr && r->allHoldings(held).ok());
        return held;
    }
    // Waits (polling, up to a minute) until the condition holds.
    static bool eventually(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            ::poll(nullptr, 0, 20);
        }
        return true;
    }

    // The numbers of the archive's first `count` steps.
    std::vector<TPagerNumbers> steps(int count) const {
        TByteBuffer at(image);
        std::vector<TPagerNumbers> out;
        for (int i = 0; i < count; ++i) {
            TPagerNumbers n;
            TPagerNumbers::fromImage(at, n);
            out.push_back(n);
            TFieldList fields;
            fields.build(&at);
            TSequentialNumbers::advance(fields);
            fields.storeAll(at);
        }
        return out;
    }

    TTempDir temp_{"vp-cpg-stations"};
    const fs::path root = temp_.path();
    TByteBuffer image{256, 0};
    fs::path archivePath;
    std::vector<std::unique_ptr<TSimulatedPager>> nests;
    std::vector<std::unique_ptr<TChildProcess>> children;
};

} // namespace cpgStations
