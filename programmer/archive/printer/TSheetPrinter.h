#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TFieldList;
class TOptionGroups;

// What the pager service needs of the personality data sheet, which it owns and prints. The
// sheet itself builds the option windows' controls, so it lives above them (TDataSheet,
// programmer/archive/sheet); the program's entry routine gives the service the real one, and
// the service links no views.
//
//     service.setDataSheet(std::make_unique<TDataSheet>());
//     uint16_t status = service.printSheet(0, groups, fields);   // 0, 2 or 5
class TSheetPrinter {
public:
    // The size of the text buffer the sheet's body is composed in.
    static constexpr std::size_t textSize = 5280;

    virtual ~TSheetPrinter() = default;

    // The printer port: "LPT1" or "LPT2"; status 0, 2 or 5.
    virtual uint16_t openPrinter(std::string_view name) = 0;
    // 0, or 5 when the end of the job failed.
    virtual uint16_t closePrinter() = 0;
    virtual void setJobTitle(std::string_view title) = 0;
    // Composes the body into text (zero-filled by the caller); its length in bytes.
    virtual std::size_t buildSheet(std::span<char> text, const TOptionGroups& groups,
                                   const TFieldList& fields) = 0;
    // Title, body and form feed on the open port; the printer status.
    virtual uint16_t printReport(std::string_view body) = 0;
    // Why the last open or job failed, in one line for a message box; empty when unknown.
    virtual std::string failureCause() const { return {}; }

    // The whole print on printer 0 (LPT1) or 1 (LPT2): open, compose, print, close. The
    // status of the first step that failed, the end of the job included.
    uint16_t printSheet(uint16_t printer, const TOptionGroups& groups, const TFieldList& fields);
    // "VORPAGER data sheet, pager 0012345678": the job title of the codeplug in the list, by
    // its serial number.
    static std::string jobTitle(const TFieldList& fields);
};
