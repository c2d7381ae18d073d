#pragma once

#include "programmer/archive/printer/TPrinterPort.h"
#include "programmer/archive/printer/TSheetPrinter.h"
#include "programmer/archive/sheet/SheetReportTable.h"

#include <cstddef>
#include <span>
#include <string_view>

// The "PAGER PERSONALITY DATA SHEET": a title and one line per option under five headings,
// each value as the option windows show it. It formats no value itself: for each row it
// copies the option window's prototype control, loads it from the field list (the values last
// stored in the codeplug image) and asks it for its display text in query mode. It prints on
// its own port (it is the printer port).
//
//     TDataSheet sheet;
//     std::vector<char> text(TSheetPrinter::textSize, '\0');
//     std::size_t length = sheet.buildSheet(text, groups, fields);
//     if (sheet.open("LPT1", 0) == 0) {
//         status = sheet.printReport({text.data(), length});
//         closed = sheet.close();
//     }
class TDataSheet : public TPrinterPort, public TSheetPrinter {
public:
    // "\r\n", 17 blanks, the words, a single "\n": 48 bytes.
    static constexpr std::string_view title = "\r\n                 PAGER PERSONALITY DATA SHEET\n";

    TDataSheet() = default;

    // The body: for each row of the table a line of 7 blanks, the label (or heading) without
    // tildes, " :  ", the value, CR LF; a value that reaches column 80 gets one continuation
    // break (CR LF and 18 blanks, see sheetBreakPoint). Never writes past the buffer, whose
    // last byte stays zero. Returns the body's length.
    std::size_t buildSheet(std::span<char> text, const TOptionGroups& groups,
                           const TFieldList& fields) override;
    std::size_t buildSheet(std::span<char> text, const TOptionGroups& groups,
                           const TFieldList& fields, const TReportRow* rows);
    // The title and newLine(true); when both went out, the body and a form feed.
    uint16_t printReport(std::string_view body) override;

    uint16_t openPrinter(std::string_view name) override { return open(name, 0); }
    uint16_t closePrinter() override { return close(); }
    void setJobTitle(std::string_view title) override { TPrinterPort::setJobTitle(title); }
    std::string failureCause() const override { return TPrinterPort::failureCause(); }
};
