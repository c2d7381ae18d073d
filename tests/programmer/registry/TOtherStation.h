#pragma once

#include "programmer/registry/TRegistry.h"
#include "programmer/registry/open/OpenRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Another station programming pagers into the same registry file as the programmer under test,
// at 2027-01-02T12:00:00Z: the numbers of the pagers it programmed are held there. It also
// reads the file as a second program would.
//
//     TOtherStation bench2(file);
//     bench2.programmed("4711000815", numbers);   // holds numbers' inventory and addresses
//     bench2.history("0012345678");               // what the programmer under test recorded
class TOtherStation {
public:
    explicit TOtherStation(const std::filesystem::path& file, std::string station = "BENCH-2") {
        TRegistrySettings settings;
        settings.file = file;
        settings.identity = {std::move(station), "bob", "vorpager", "0.0.0"};
        TRegistryStatus status;
        registry_ = openRegistry(settings, status);
        EXPECT_NE(registry_, nullptr) << status.cause;
        if (registry_ != nullptr) {
            registry_->setClock(
                [] { return TRegistryTime(std::chrono::milliseconds(1798891200000LL)); });
        }
    }

    bool ok() const { return registry_ != nullptr; }

    // The pager `serial` programmed here with `numbers`: they are its own.
    bool programmed(const std::string& serial, const TPagerNumbers& numbers) {
        const TClaimResult claim = registry_->claim(serial, numbers, false);
        return claim.granted() && registry_->settle(claim.claim, TOutcome::programmed(), {}).ok();
    }
    // Every held number as "address 000000003 codeA 4711000815 programmed", by kind and number.
    std::vector<std::string> holders() {
        std::vector<THolding> all;
        EXPECT_TRUE(registry_->allHoldings(all).ok());
        std::vector<std::string> out;
        for (const THolding& h : all) {
            out.push_back(h.key.text() + " " + std::string(fieldName(h.field)) + " " + h.serial +
                          " " + std::string(stateName(h.state)));
        }
        return out;
    }
    // The rows that match, newest first (all for an empty text).
    std::vector<TRegistryRecord> history(const std::string& match = {}) {
        std::vector<TRegistryRecord> rows;
        EXPECT_TRUE(registry_->history(match, rows).ok());
        return rows;
    }

private:
    std::unique_ptr<TRegistry> registry_;
};

// The numbers of a pager with Code A `codeA` and nothing else held.
inline TPagerNumbers codeANumbers(uint32_t codeA, std::string inventory = {}) {
    TPagerNumbers numbers;
    numbers.codeA = codeA;
    numbers.inventory = std::move(inventory);
    return numbers;
}
