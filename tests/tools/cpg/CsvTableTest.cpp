// RFC 4180 CSV as the rosters are read: quoting, line ends, the byte order mark, and what is
// refused with the line it is on.
#include "tests/support/TTempDir.h"
#include "tools/cpg/TCsvTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

// One text and its outcome. An empty error means that the text must parse into records; any other
// error means that it must be refused with exactly those words, and records is not looked at.
struct CsvCase {
    const char* name;
    std::string text;
    Records records;   // when it parses
    std::string error; // when it does not
};

void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvTableCase : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvTableCase, ParsesAsRfc4180Says) {
    const CsvCase& c = GetParam();
    TCsvTable table;
    std::string error;
    const bool parsed = TCsvTable::parse(c.text, table, error);
    if (c.error.empty()) {
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(table.records, c.records);
    } else {
        EXPECT_FALSE(parsed);
        EXPECT_EQ(error, c.error);
        // Records read before the fault must not be left behind: in AShortRecord two good records
        // come before the third is refused, and the table still has to be empty.
        EXPECT_TRUE(table.records.empty());
    }
}

// The byte order mark is a literal of its own because a and b are hex digits: written in one
// piece, they would be taken into the last \x escape. Faults inside a line are named by line, a
// wrong number of fields by record. The names become parts of test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvTableCase,
    testing::Values(
        CsvCase{"LineFeeds", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, ""},
        CsvCase{"CarriageReturnLineFeeds", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, ""},
        CsvCase{"NoLineEndAtTheEnd", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, ""},
        CsvCase{"ByteOrderMark",
                "\xEF\xBB\xBF"
                "a,b\n1,2\n",
                {{"a", "b"}, {"1", "2"}},
                ""},
        CsvCase{"QuotedFields",
                "\"a\",\"b, c\"\r\n\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n",
                {{"a", "b, c"}, {"say \"hi\"", "two\r\nlines"}},
                ""},
        CsvCase{"BlanksArePartOfAField", " a , b\n", {{" a ", " b"}}, ""},
        CsvCase{"EmptyFields", "a,,c\n,,\n", {{"a", "", "c"}, {"", "", ""}}, ""},
        CsvCase{"BlankLinesHoldNoRecord", "a\n\n1\r\n\r\n", {{"a"}, {"1"}}, ""},
        CsvCase{"AQuoteInsideAField",
                "a,b\n1,x\"y\n",
                {},
                "line 2: a double quote inside a field that does not start with one, or "
                "something after a field's closing quote"},
        CsvCase{"SomethingAfterTheClosingQuote",
                "a,b\n\"1\"x,2\n",
                {},
                "line 2: a double quote inside a field that does not start with one, or "
                "something after a field's closing quote"},
        CsvCase{"AnOpenQuoteAtTheEnd", "a,b\n1,\"2\n", {}, "the file ends inside a quoted field"},
        CsvCase{"AShortRecord", "a,b\n1,2\n3\n", {}, "record 3 has 1 fields, the first 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvTable, AFileThatCannotBeReadIsSaidSo) {
    TTempDir dir("vp-csv");
    TCsvTable table;
    std::string error;
    EXPECT_FALSE(TCsvTable::read(dir.path() / "none.csv", table, error));
    EXPECT_EQ(error, "it cannot be opened");
    // A path that exists but is a folder gets its own message, apart from a file that is missing.
    EXPECT_FALSE(TCsvTable::read(dir.path(), table, error));
    EXPECT_EQ(error, "it is a folder");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read. Binary mode keeps the CR LF pairs as written, and the line feed inside
    // the quotes belongs to the field.
    std::ofstream(dir.path() / "order.csv", std::ios::binary) << "x\r\n\"a\nb\"\r\n";
    ASSERT_TRUE(TCsvTable::read(dir.path() / "order.csv", table, error)) << error;
    EXPECT_EQ(table.records, (Records{{"x"}, {"a\nb"}}));
}

} // namespace
