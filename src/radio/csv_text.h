#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

// Delimited text as spreadsheets and other programs write it: fields split
// at the delimiter, a field in double quotes may hold delimiters, line breaks
// and doubled quotes, lines end with LF, CR LF or a lone CR (as classic Mac
// spreadsheets write them), and a UTF-8 byte-order mark
// at the start is not part of the first field.
struct TextRecord {
    int line = 0; // line number where the record starts (1 = first line)
    std::vector<std::string> fields;
};

// Every record of the text; lines that hold nothing at all are left out.
// Text of any content is accepted: an unterminated quote runs to the end.
std::vector<TextRecord> ParseDelimitedText(std::string_view text, char delimiter);

// One field for a comma-separated line: quoted when it holds a comma, a
// quote, a line break or leading or trailing blanks.
std::string CsvField(std::string_view value);

// The fields joined with `delimiter` (fields quoted for commas when the
// delimiter is a comma), ended with a line feed.
std::string JoinFields(const std::vector<std::string>& fields, char delimiter);

} // namespace qx418
