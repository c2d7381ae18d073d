/*
 * Prints the data sheet as one job through steps that a derived class supplies. The job title
 * comes from the field list and is set before the port opens, because it applies to the next job.
 * After a successful open, control always reaches closePrinter, even when printing failed.
 */
#include "programmer/archive/printer/TSheetPrinter.h"

#include "programmer/archive/printer/PrinterStatus.h"
#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TFieldList.h"

#include <vector>

namespace {

constexpr std::string_view portNames[] = {"LPT1", "LPT2"};

} // namespace

std::string TSheetPrinter::jobTitle(const TFieldList& fields) {
    std::string title = "VORPAGER data sheet";
    if (const TFieldDescriptor* serial = fields.find(fieldId::serialNumber)) {
        std::string number = serial->text();
        // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased and the title gets no pager part.
        number.erase(number.find_last_not_of(' ') + 1);
        if (!number.empty()) {
            title += ", pager " + number;
        }
    }
    return title;
}

uint16_t TSheetPrinter::printSheet(uint16_t printer, const TOptionGroups& groups,
                                   const TFieldList& fields) {
    if (printer > 1) {
        return printerStatus::notAvailable;
    }
    setJobTitle(jobTitle(fields));
    uint16_t status = openPrinter(portNames[printer]);
    if (status != 0) {
        return status;
    }
    std::vector<char> text(textSize, '\0');
    const std::size_t length = buildSheet(text, groups, fields);
    status = printReport(std::string_view(text.data(), length));
    // The end of the job is part of the print: a block still buffered, or lp refusing it.
    const uint16_t closed = closePrinter();
    // An error from printing wins over one from closing.
    return status != 0 ? status : closed;
}
