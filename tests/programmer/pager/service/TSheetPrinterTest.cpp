// The print as the pager service runs it (TSheetPrinter::printSheet), on a recording sheet.
#include "programmer/archive/printer/TSheetPrinter.h"
#include "programmer/pager/service/TPagerService.h"

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/codeplug/tables/TOptionGroups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes each call into the test's log and answers the status the test has set, so the order of
// calls can be compared as text. The fixture destroys the log before the service that owns this
// sheet, so a destructor here must not write to it.
class TRecordingSheet : public TSheetPrinter {
public:
    explicit TRecordingSheet(std::vector<std::string>& log) : log_(log) {}

    uint16_t openPrinter(std::string_view name) override {
        log_.push_back("open " + std::string(name));
        return openStatus;
    }
    uint16_t closePrinter() override {
        log_.emplace_back("close");
        return closeStatus;
    }
    void setJobTitle(std::string_view title) override {
        log_.push_back("title " + std::string(title));
    }
    std::size_t buildSheet(std::span<char> text, const TOptionGroups&, const TFieldList&) override {
        // Looks at the first and last character only, as a sign that the buffer arrives cleared.
        log_.push_back("build " + std::to_string(text.size()) +
                       (text[0] == '\0' && text[text.size() - 1] == '\0' ? " zeroed" : ""));
        // One character of the 5280 is used, so the report must be printed as "B": the length
        // returned here decides what goes out, not the size of the buffer.
        text[0] = 'B';
        return 1;
    }
    uint16_t printReport(std::string_view body) override {
        log_.push_back("print " + std::string(body));
        return printStatus;
    }

    uint16_t openStatus = 0;
    uint16_t printStatus = 0;
    uint16_t closeStatus = 0;

private:
    std::vector<std::string>& log_;
};

class TSheetPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(fields.build(&image), TFieldList::stOk);
        fields.find(fieldId::serialNumber)->setText("0012345678");
        auto owned = std::make_unique<TRecordingSheet>(log);
        // The plain pointer is kept before ownership moves to the service, so that tests can still
        // set the statuses.
        sheet = owned.get();
        service.setDataSheet(std::move(owned));
    }

    TByteBuffer image{256, 0};
    TFieldList fields;
    TOptionGroups groups;
    TPagerService service{TPagerService::codeplugSize};
    std::vector<std::string> log;
    TRecordingSheet* sheet = nullptr;
};

TEST_F(TSheetPrinterTest, OpensComposesPrintsAndCloses) {
    EXPECT_EQ(service.printSheet(1, groups, fields), 0);
    // Printer 1 is LPT2, as the index counts from 0, and the title is set before the printer
    // opens.
    EXPECT_EQ(log,
              (std::vector<std::string>{"title VORPAGER data sheet, pager 0012345678", "open LPT2",
                                        "build 5280 zeroed", "print B", "close"}));
}

TEST_F(TSheetPrinterTest, APortThatDoesNotOpenPrintsNothing) {
    sheet->openStatus = 2;
    EXPECT_EQ(service.printSheet(0, groups, fields), 2);
    // Nothing follows the failed open, not even a close.
    EXPECT_EQ(log.back(), "open LPT1");
}

TEST_F(TSheetPrinterTest, TheFirstFailureCountsAndTheEndOfTheJobToo) {
    sheet->printStatus = 5;
    sheet->closeStatus = 5;
    EXPECT_EQ(service.printSheet(0, groups, fields), 5);
    EXPECT_EQ(log.back(), "close") << "the port is closed after a failed print";
    sheet->printStatus = 0;
    EXPECT_EQ(service.printSheet(0, groups, fields), 5) << "lp refused the job at its end";
}

TEST_F(TSheetPrinterTest, OnlyTwoPrintersAndOnlyWithASheet) {
    // An index out of range is refused before the sheet is touched, so not even a title is logged.
    EXPECT_EQ(service.printSheet(2, groups, fields), 2);
    EXPECT_TRUE(log.empty());
    TPagerService bare(TPagerService::codeplugSize);
    EXPECT_EQ(bare.printSheet(0, groups, fields), 2);
}

} // namespace
