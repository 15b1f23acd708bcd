#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qx418 {

// One line of an INI text. A section line starts with "[" (after blanks); a
// key line holds "=" (the first one splits name and value); every other line
// (blank, comment, stray text) holds no key. Names and values are trimmed of
// blanks; the value keeps its quotes (see Unquote).
struct IniLine {
    enum Kind { Section, Key, Other };
    Kind kind = Other;
    std::string_view name;
    std::string_view value;
    std::size_t begin = 0; // offset of the line in the text
    std::size_t end = 0;   // offset just past its content, before the line break
    std::size_t next = 0;  // offset of the following line
};

// Walks the lines of an INI text. Lines end in LF or CRLF; the last line may
// lack its line break.
class IniLines {
public:
    explicit IniLines(std::string_view text) : text_(text) {}
    bool Next(IniLine& line);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Looks up [section] key in INI text held in memory, with the rules of the
// profile services: names match without regard to case, blanks around names
// and values are trimmed, a value in matching quotes loses them, the first of
// two equal sections or keys counts, a line without "=" holds no key, and a
// "; text" after a value belongs to the value. A leading UTF-8 byte-order mark
// is skipped. Returns nothing when the section or the key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// The text without a leading UTF-8 byte-order mark.
std::string_view StripByteOrderMark(std::string_view text);

// Case-insensitive comparison of ASCII names (other bytes compare exactly).
bool EqualNoCase(std::string_view a, std::string_view b);

// The value without enclosing quotes when it starts and ends with the same
// quote character (" or ').
std::string_view Unquote(std::string_view value);

} // namespace qx418
