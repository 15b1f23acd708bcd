/*
 * Splits delimited text into records of fields, each tagged with its starting line, and writes
 * fields back as comma-separated lines. The parser is one pass with a single quoted flag: inside
 * quotes, delimiters and line breaks are field text; outside, a delimiter starts a field and a
 * line break ends the record.
 */
#include "radio/csv_text.h"

namespace qx418 {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(const TextRecord& record) {
    // An empty line parses as one empty field; a line of delimiters alone has several and is kept.
    return record.fields.size() == 1 && record.fields.front().empty();
}

} // namespace

std::vector<TextRecord> ParseDelimitedText(std::string_view text, char delimiter) {
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<TextRecord> records;
    TextRecord record{1, {std::string()}};
    int line = 1;
    bool quoted = false;
    const auto endRecord = [&] {
        if (!IsBlank(record))
            records.push_back(std::move(record));
        // The next record starts on the line already advanced past the break; a trailing line
        // break leaves a blank record that the final call drops.
        record = TextRecord{line, {std::string()}};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Taken anew for each character, as emplace_back below can move the fields.
        std::string& field = record.fields.back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // A quoted line break stays in the field but is counted, so later records keep
                // their line numbers.
                if (c == '\n')
                    ++line;
                field += c;
            }
        } else if (c == '"') {
            // A quote opens quoting even mid-field: ab"c,d"e reads as the single field abc,de.
            quoted = true;
        } else if (c == delimiter) {
            record.fields.emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue; // the LF ends the record
        } else if (c == '\n' || c == '\r') {
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    endRecord();
    return records;
}

std::string CsvField(std::string_view value) {
    const bool needsQuotes = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                             (!value.empty() && (value.front() == ' ' || value.back() == ' '));
    if (!needsQuotes)
        return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        // A quote is doubled: He said "hi" becomes "He said ""hi""".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string JoinFields(const std::vector<std::string>& fields, char delimiter) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += delimiter;
        line += delimiter == ',' ? CsvField(fields[i]) : fields[i];
    }
    return line + '\n';
}

} // namespace qx418
