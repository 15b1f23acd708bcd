#include "platform/profile.h"

#include "platform/file_io.h"
#include "platform/ini_text.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

std::string_view LineBreakOf(std::string_view text) {
    const std::size_t lf = text.find('\n');
    return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

// A name or value that would break the line structure of the file cannot be
// written: it would change other keys when the file is read again. A key
// starting with "[" would make its line a section header (moving the keys
// below it into another section), one starting with ";" a comment.
bool Writable(const std::string& section, const std::string& key, const std::string& value) {
    constexpr std::string_view lineBreaks = "\r\n";
    const std::size_t keyStart = key.find_first_not_of(" \t");
    return keyStart != std::string::npos && key[keyStart] != '[' && key[keyStart] != ';' &&
           key.find('=') == std::string::npos && section.find(']') == std::string::npos &&
           section.find_first_of(lineBreaks) == std::string::npos &&
           key.find_first_of(lineBreaks) == std::string::npos &&
           value.find_first_of(lineBreaks) == std::string::npos;
}

int ParseProfileInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        // Past the range of int the value only saturates.
        value = std::min<std::int64_t>(value * base + digit, std::int64_t{INT_MAX} + 1);
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

std::string ReadProfileString(const std::string& section, const std::string& key,
                              const std::string& def, std::size_t bufferSize,
                              const fs::path& file) {
    std::string result = def;
    if (const auto content = ReadWholeFile(file)) {
        if (const auto value = FindIniValue(*content, section, key))
            result = *value;
    }
    if (bufferSize == 0)
        return {};
    result.resize(Utf8SafeCut(result, bufferSize - 1));
    return result;
}

int ReadProfileInt(const std::string& section, const std::string& key, int def,
                   const fs::path& file) {
    const auto content = ReadWholeFile(file);
    if (!content)
        return def;
    const auto value = FindIniValue(*content, section, key);
    if (!value || value->empty())
        return def;
    return ParseProfileInt(*value);
}

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const fs::path& file) {
    if (!Writable(section, key, value))
        return false;
    std::error_code ec;
    std::string content;
    if (fs::exists(file, ec)) {
        auto existing = ReadWholeFile(file);
        if (!existing)
            return false;
        content = std::move(*existing);
    }
    const std::string_view eol = LineBreakOf(content);
    const std::size_t bom = content.size() - StripByteOrderMark(content).size();

    IniLines lines(std::string_view(content).substr(bom));
    bool inSection = false;
    bool sectionFound = false;
    std::size_t insertAt = 0; // just past the last non-blank line of the section
    for (IniLine line; lines.Next(line);) {
        const std::string_view text =
            std::string_view(content).substr(bom + line.begin, line.end - line.begin);
        if (line.kind == IniLine::Section) {
            if (inSection)
                break;
            inSection = !sectionFound && EqualNoCase(line.name, section);
            sectionFound = inSection;
        }
        if (!inSection)
            continue;
        if (line.kind == IniLine::Key && EqualNoCase(line.name, key)) {
            content.replace(bom + line.begin, line.end - line.begin,
                            std::string(line.name) + "=" + value);
            return !WriteFileAtomically(file, content);
        }
        if (!IsBlank(text))
            insertAt = bom + line.next;
    }

    std::string added;
    const std::size_t at = sectionFound ? insertAt : content.size();
    // A last line without its line break gets one first. One that ends in a
    // lone CR only needs the LF: another CR would become part of its value.
    if (at == content.size() && !content.empty() && content.back() != '\n')
        added += content.back() == '\r' ? std::string_view("\n") : eol;
    if (!sectionFound)
        added += "[" + section + "]" + std::string(eol);
    added += key + "=" + value + std::string(eol);
    content.insert(at, added);
    return !WriteFileAtomically(file, content);
}

} // namespace qx418
