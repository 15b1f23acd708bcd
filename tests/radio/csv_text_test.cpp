/*
 * Checks the delimited-text reader and writer. ParseDelimitedText turns text into records, each
 * holding its fields and the line it starts on. JoinFields writes one record back as a line,
 * quoting a field only where the test cases need it.
 */
#include "radio/csv_text.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvTextTest, QuotesLineEndsAndTheByteOrderMark) {
    const auto records = ParseDelimitedText("\xEF\xBB\xBF"
                                            "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
                                            "\n"
                                            "\"two\nlines\",,end\n"
                                            "last",
                                            ',');
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (Fields{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].fields, (Fields{"two\nlines", "", "end"}));
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[2].fields, (Fields{"last"}));
    EXPECT_EQ(records[2].line, 5);
}

// Classic Mac spreadsheets end lines with a lone CR; inside quotes it stays
// part of the field.
TEST(CsvTextTest, ALoneCarriageReturnEndsALine) {
    const auto records = ParseDelimitedText("a,b\rc,d\r\r\"q\rx\",e\r", ',');
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (Fields{"a", "b"}));
    EXPECT_EQ(records[1].fields, (Fields{"c", "d"}));
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[2].fields, (Fields{"q\rx", "e"}));
    EXPECT_EQ(records[2].line, 4);
}

TEST(CsvTextTest, AnUnterminatedQuoteRunsToTheEnd) {
    // The open quote swallows the newline and everything after it into the second field.
    const auto records = ParseDelimitedText("a,\"b\nc", ',');
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields, (Fields{"a", "b\nc"}));
}

TEST(CsvTextTest, TabSeparatedCells) {
    // With a tab delimiter, "\r\n" still ends a line, and the trailing LF adds no empty record.
    const auto records = ParseDelimitedText("446.1\t88.5\r\n447.2\n", '\t');
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fields, (Fields{"446.1", "88.5"}));
    EXPECT_EQ(records[1].fields, (Fields{"447.2"}));
}

TEST(CsvTextTest, FieldsAreQuotedOnlyWhenNeeded) {
    // A field is quoted when it holds the delimiter or a quote (doubled inside), or starts with a
    // space. An empty field stays bare, and the line ends in LF.
    EXPECT_EQ(JoinFields({"a", "b,c", "say \"hi\"", " x", ""}, ','),
              "a,\"b,c\",\"say \"\"hi\"\"\",\" x\",\n");
    // Under a tab delimiter the comma is plain text and needs no quotes.
    EXPECT_EQ(JoinFields({"a", "b,c"}, '\t'), "a\tb,c\n");
}

} // namespace
} // namespace qx418
