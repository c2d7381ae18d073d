/*
 * Reads CSV text into records through libcsv and its callbacks: field() adds to the record under
 * way, recordEnds() moves it to the finished ones. parse() hands over the whole text at once, ends
 * the parser, then checks that the records are equally wide; read() fetches a file's bytes for it.
 * The caller's table changes only on success, and a text with no records succeeds with an empty
 * table.
 */
#include "tools/cpg/TCsvTable.h"

#include <algorithm>
#include <csv.h>
#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct TCollector {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
};

void field(void* bytes, std::size_t size, void* data) {
    auto& collector = *static_cast<TCollector*>(data);
    collector.record.emplace_back(static_cast<const char*>(bytes), size);
}

void recordEnds(int, void* data) {
    auto& collector = *static_cast<TCollector*>(data);
    collector.records.push_back(std::move(collector.record));
    // A moved-from vector has no promised content, so it is emptied for the next record.
    collector.record.clear();
}

// RFC 4180: "Spaces are considered part of a field and should not be ignored."
int noBlanks(unsigned char) {
    return 0;
}

std::string lineOf(std::string_view text, std::size_t at) {
    const auto lines = std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    return "line " + std::to_string(lines + 1);
}

} // namespace

bool TCsvTable::parse(std::string_view text, TCsvTable& table, std::string& error) {
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    csv_parser parser{};
    // CSV_STRICT_FINI makes csv_fini() report a quoted field left open at the end.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        error = "out of memory";
        return false;
    }
    // Without this, libcsv would strip spaces and tabs around unquoted fields.
    csv_set_space_func(&parser, noBlanks);
    TCollector collector;
    const std::size_t taken =
        csv_parse(&parser, text.data(), text.size(), field, recordEnds, &collector);
    const bool parsed = taken == text.size();
    const int failure = csv_error(&parser);
    // csv_fini() delivers a last record that has no line end. It runs only after a full parse, and
    // the error codes are fetched before csv_free().
    const bool finished = parsed && csv_fini(&parser, field, recordEnds, &collector) == 0 &&
                          csv_error(&parser) == CSV_SUCCESS;
    const int finalFailure = csv_error(&parser);
    csv_free(&parser);
    if (!parsed) {
        error = lineOf(text, taken) + ": " +
                (failure == CSV_EPARSE
                     ? "a double quote inside a field that does not start with one, or something "
                       "after a field's closing quote"
                     : std::string(csv_strerror(failure)));
        return false;
    }
    if (!finished) {
        error = finalFailure == CSV_EPARSE ? "the file ends inside a quoted field"
                                           : std::string(csv_strerror(finalFailure));
        return false;
    }
    for (std::size_t i = 1; i < collector.records.size(); ++i) {
        if (collector.records[i].size() != collector.records[0].size()) {
            error = "record " + std::to_string(i + 1) + " has " +
                    std::to_string(collector.records[i].size()) + " fields, the first " +
                    std::to_string(collector.records[0].size());
            return false;
        }
    }
    table.records = std::move(collector.records);
    return true;
}

bool TCsvTable::read(const std::filesystem::path& path, TCsvTable& table, std::string& error) {
    std::error_code folder;
    // On Linux an ifstream can open a folder and fail only when reading, hence the test
    // beforehand.
    if (std::filesystem::is_directory(path, folder)) {
        error = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "it could not be read";
        return false;
    }
    return parse(text, table, error);
}
