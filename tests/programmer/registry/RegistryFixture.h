#pragma once

#include "programmer/registry/TRegistry.h"
#include "programmer/registry/open/OpenRegistry.h"
#include "programmer/registry/sqlite/TSqliteStore.h"
#include "tests/programmer/registry/TTestStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

// 2027-01-02T12:00:00Z, the registry's clock in the tests unless they move it.
inline TRegistryTime fixedTime() {
    return TRegistryTime(std::chrono::milliseconds(1798891200000LL));
}

// Numbers of a pager, without an image.
inline TPagerNumbers pagerNumbers(std::string inventory, uint32_t codeA, uint32_t codeB = 0,
                                  bool groupB = false) {
    TPagerNumbers n;
    n.inventory = std::move(inventory);
    n.codeA = codeA;
    n.phaseA = static_cast<uint16_t>((codeA / 4) % 4);
    n.frameA = static_cast<uint16_t>((codeA / 16) % 128);
    n.secondAddress = codeB != 0;
    n.codeB = codeB;
    if (codeB != 0) {
        n.frameB = static_cast<uint16_t>((codeB / 16) % 128);
    }
    n.groupB = groupB;
    n.frequency = 929937500;
    return n;
}

// A registry of a test's own, on the store of the test program's kind (TTestStore), station
// BENCH-2.
class RegistryFixture : public ::testing::Test {
protected:
    std::unique_ptr<TTestStore> where = makeTestStore();
    std::unique_ptr<TRegistry> registry;
    TRegistryTime now = fixedTime();

    void SetUp() override {
        ASSERT_TRUE(where->ready()) << where->why();
        registry = open();
        ASSERT_NE(registry, nullptr);
    }

    std::unique_ptr<TRegistry>
    open(std::chrono::milliseconds busyWait = TSqliteStore::defaultBusyWait) {
        return openOn(where->open(busyWait, status_));
    }
    // A registry of the tests' identity and clock on a store.
    std::unique_ptr<TRegistry> openOn(std::unique_ptr<TRegistryStore> store) {
        EXPECT_NE(store, nullptr) << status_.cause;
        if (!store) {
            return nullptr;
        }
        auto opened = std::make_unique<TRegistry>(
            std::move(store), TRegistryIdentity{"BENCH-2", "ann", "vorpager-cpg", "1.0.0"});
        opened->setClock([this] { return now; });
        return opened;
    }

    // Every held number as "address 001000007 codeA 4711000815 programmed", in the store's
    // order (kind, then number).
    std::vector<std::string> picture() {
        std::vector<THolding> all;
        EXPECT_TRUE(registry->allHoldings(all).ok());
        std::vector<std::string> out;
        for (const THolding& h : all) {
            out.push_back(h.key.text() + " " + std::string(fieldName(h.field)) + " " + h.serial +
                          " " + std::string(stateName(h.state)));
        }
        return out;
    }

private:
    TRegistryStatus status_;
};

// The SQLite tests': the registry's file and its folder.
class SqliteFixture : public RegistryFixture {
protected:
    std::filesystem::path file = where->location();
    std::filesystem::path folder = file.parent_path();
};
