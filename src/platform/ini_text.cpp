/*
 * Parses INI text held in memory without copying: IniLines::Next cuts the text at each LF, drops a
 * trailing CR and sorts the trimmed line into section, key or other, with every name and value a
 * view into the original text, so that text must outlive them. FindIniValue strips a byte-order
 * mark, walks the lines and returns the unquoted value of the first matching key inside the first
 * matching section.
 */
#include "platform/ini_text.h"

namespace qx418 {

namespace {

constexpr std::string_view kBlanks = " \t";

// A line of blanks only gives an empty view.
std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string_view Unquote(std::string_view value) {
    // At least two characters are needed, so a lone quote stays as it is; a value of two quotes
    // becomes empty.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string_view StripByteOrderMark(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom))
        text.remove_prefix(bom.size());
    return text;
}

bool IniLines::Next(IniLine& line) {
    if (pos_ >= text_.size())
        return false;
    line = IniLine{};
    line.begin = pos_;
    const std::size_t lf = text_.find('\n', pos_);
    // next lies past the LF and end before it; a last line without LF runs to the end of the text.
    line.next = lf == std::string_view::npos ? text_.size() : lf + 1;
    line.end = lf == std::string_view::npos ? text_.size() : lf;
    if (line.end > line.begin && text_[line.end - 1] == '\r')
        --line.end;
    pos_ = line.next;

    const std::string_view content = Trim(text_.substr(line.begin, line.end - line.begin));
    if (content.starts_with('[')) {
        std::string_view name = content.substr(1);
        // Without a closing bracket the rest of the line is the name, so "[main" gives "main".
        name = name.substr(0, name.find(']'));
        line.kind = IniLine::Section;
        line.name = Trim(name);
        return true;
    }
    const std::size_t eq = content.find('=');
    // A line that starts with ';' is a comment even when it holds '=', as in "; a=b".
    if (content.starts_with(';') || eq == std::string_view::npos)
        return true;
    line.kind = IniLine::Key;
    line.name = Trim(content.substr(0, eq));
    // Everything after the first '=' is the value, so "k = a=b ; c" gives "a=b ; c".
    line.value = Trim(content.substr(eq + 1));
    return true;
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    IniLines lines(StripByteOrderMark(text));
    // Keys before the first section line never match, because this starts false.
    bool inSection = false;
    for (IniLine line; lines.Next(line);) {
        if (line.kind == IniLine::Section) {
            // Only the first section of that name counts: once it ends, the
            // key is missing even if a later section repeats the name.
            if (inSection)
                return std::nullopt;
            inSection = EqualNoCase(line.name, section);
        } else if (inSection && line.kind == IniLine::Key && EqualNoCase(line.name, key)) {
            return Unquote(line.value);
        }
    }
    return std::nullopt;
}

} // namespace qx418
