/*
 * Runs the real command-line program as a child process against simulated pagers and hands back
 * its exit status and both output streams for checking. A test usually calls pagerOn to bring up a
 * pager, then cpg, which chains start and finish; start and finish are called apart when input
 * must be sent or two runs must overlap. Afterwards the backups, the log and the registry are read
 * from the test's own folder. Pagers and child processes belong to the fixture until TearDown.
 */
#pragma once

// vorpager-cpg read and program against the pager simulator, as a bench script runs them:
// from a copy of the program with its EXEC file, so that the backups, programming.log and the
// registry (registry.sqlite beside the backups) land beside that copy.
#include "platform/clock/TSystemClock.h"
#include "programmer/archive/printer/TChildProcess.h"
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "tests/support/CodeplugFiles.h"
#include "tests/support/TSimulatedPager.h"
#include "tests/support/TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace codeplugFiles;

// The initial -1 lies outside the 0 to 255 of a normal exit status, so it can't pass for a real
// result.
struct TRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Edits a copy by way of its field list: the image is split into fields, the texts are set, and
// storeAll puts them back before the image is converted again. Each id must be in the list, since
// the result of find is used directly.
inline Codeplug withFields(Codeplug codeplug,
                           const std::vector<std::pair<uint16_t, std::string>>& set) {
    TByteBuffer image = toBuffer(codeplug);
    TFieldList fields;
    EXPECT_EQ(fields.build(&image), TFieldList::stOk);
    for (const auto& [id, text] : set) {
        fields.find(id)->setText(text);
    }
    fields.storeAll(image);
    return fromBuffer(image);
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa", at 0 and at 1.
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class CpgPagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once, before anything is copied to a path built on
        // an empty folder name.
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        fs::copy_file(VORPAGER_CPG, dir / "vorpager-cpg");
        fs::copy_file(fs::path(VORPAGER_RUN_DIR) / "vorpager.sys", dir / "vorpager.sys");
        fs::copy_file(fs::path(VORPAGER_RUN_DIR) / "Vorpager.ini", dir / "Vorpager.ini");
        desktop = archived(dir / "Vorpager.ini");
        // Settings left over from the caller's shell or an earlier test would otherwise change
        // what the started programs do.
        for (const char* name : {"VORPAGER_TRACE", "VORPAGER_PAGER_PASSWORD", "VORPAGER_COM1",
                                 "VORPAGER_COM2", "VORPAGER_REGISTRY"}) {
            ::unsetenv(name);
        }
        ::setenv("VORPAGER_STATION", "BENCH-1", 1);
    }
    void TearDown() override {
        // Children go before the pagers whose lines they may still be using.
        children.clear();
        pagers.clear();
        ::unsetenv("VORPAGER_STATION");
    }

    // A pager of its own behind COMn (pagersim, fast), its serial number made of `digit`.
    TSimulatedPager& pagerOn(int com, char digit, const std::vector<std::string>& options = {}) {
        const fs::path folder = dir / ("nest" + std::to_string(com));
        fs::create_directories(folder);
        auto pager = std::make_unique<TSimulatedPager>(folder, com);
        Codeplug own = TPagerStore::defaultCodeplug();
        // The serial number is the ten characters from offset 92, so the digit '3' gives
        // 3333333333.
        std::fill_n(own.begin() + 92, 10, digit);
        own[7] = 0x5A; // kept from the pager by the mask
        EXPECT_TRUE(pager->preset(own));
        EXPECT_TRUE(pager->start(options)) << pager->error();
        pagers.push_back(std::move(pager));
        // The vector holds pointers, so this reference stays valid when another pager is added,
        // until pagers is cleared.
        return *pagers.back();
    }

    TChildProcess& start(std::vector<std::string> args, bool withInput = false) {
        children.push_back(std::make_unique<TChildProcess>());
        // The first argument is the program's own name, as argv[0]; the caller's arguments follow
        // it.
        args.insert(args.begin(), "vorpager-cpg");
        EXPECT_TRUE(children.back()->start((dir / "vorpager-cpg").string(), args, withInput));
        return *children.back();
    }
    // Blocks until the child ends, for at most 60 seconds. A missed deadline marks the test as
    // failed, yet a result is still returned.
    static TRun finish(TChildProcess& child, const std::string& input = "") {
        const TSystemClock clock;
        if (!input.empty()) {
            EXPECT_TRUE(child.write(input, clock, clock.now() + 10s));
        }
        TRun result;
        EXPECT_TRUE(child.finish(clock, clock.now() + 60s));
        result.code = child.exitCode();
        result.out = child.output();
        result.err = child.errors();
        return result;
    }
    TRun cpg(std::vector<std::string> args) { return finish(start(std::move(args))); }

    std::vector<fs::path> backups() const {
        std::vector<fs::path> found;
        // With an error code the iterator doesn't throw when the folder is missing; the list is
        // then empty, as after a run that only reads.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir / "backups", error)) {
            if (entry.path().extension() == ".cpg") {
                found.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting by name lets tests rely on positions such as the
        // first backup.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<std::string> programmingLog() const {
        return fileLines(dir / "backups" / "programming.log");
    }

    // The registry the program beside it uses.
    fs::path registryFile() const { return dir / "registry.sqlite"; }
    // Opens the registry anew on each call. A failed open is recorded but still returns null, so
    // callers must check before use.
    std::unique_ptr<TRegistry> registry() const {
        TRegistrySettings settings;
        settings.file = registryFile();
        settings.identity = {"TEST", "tester", "cpg_pager_tests", "1"};
        TRegistryStatus status;
        auto opened = openRegistry(settings, status);
        EXPECT_NE(opened, nullptr) << status.cause;
        return opened;
    }
    // Every held number, as "kind value serial state" lines in the registry's order.
    std::vector<std::string> holders() const {
        std::vector<std::string> lines;
        const auto r = registry();
        std::vector<THolding> held;
        if (r == nullptr || !r->allHoldings(held).ok()) {
            ADD_FAILURE() << "the registry's holders cannot be read";
            return lines;
        }
        for (const THolding& h : held) {
            lines.push_back(std::string(kindName(h.key.kind)) + " " + h.key.value + " " + h.serial +
                            " " + std::string(stateName(h.state)));
        }
        return lines;
    }
    // The history of a serial number, an address or an inventory number; all of it for "".
    std::vector<TRegistryRecord> historyOf(const std::string& match) const {
        std::vector<TRegistryRecord> rows;
        const auto r = registry();
        if (r == nullptr || !r->history(match, rows).ok()) {
            ADD_FAILURE() << "the registry's history cannot be read";
        }
        return rows;
    }

    TTempDir temp_{"vp-cpg-pager"};
    // Must stay declared after temp_, because members are initialised in declaration order and
    // this one takes its path.
    const fs::path dir = temp_.path();
    Codeplug desktop{};
    std::vector<std::unique_ptr<TSimulatedPager>> pagers;
    std::vector<std::unique_ptr<TChildProcess>> children;
};
