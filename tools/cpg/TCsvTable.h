#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A CSV file as RFC 4180 has it, read by Debian's libcsv in its strict mode: fields separated
// by commas, records by CRLF or LF (or CR), a field in double quotes may hold commas, line
// breaks and quotes (doubled), and blanks are part of a field. A UTF-8 byte order mark at
// the start is dropped. Blank lines hold no record and are passed over. Every record has as
// many fields as the first.
//
//     TCsvTable table;
//     std::string error;
//     if (!TCsvTable::read("ORDER.csv", table, error)) { ... "line 4: a quote ..." ... }
//     table.records[0];               // the header, as the file's first record
struct TCsvTable {
    std::vector<std::vector<std::string>> records;

    // False, with error() naming the line, for text that is not CSV of that form.
    static bool parse(std::string_view text, TCsvTable& table, std::string& error);
    // The file's text parsed; false with the reason when it cannot be read or parsed.
    static bool read(const std::filesystem::path& path, TCsvTable& table, std::string& error);
};
