/*
 * Small byte-wise text helpers for the language lookups and messages. They fill numbered
 * placeholders, trim blanks and fold ASCII case with std::tolower on single bytes. Bytes of
 * multi-byte UTF-8 characters pass through each of them untouched.
 */
#include "text/text_format.h"

#include <algorithm>
#include <cctype>

namespace qx418 {

std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Computed for every character but only used once the checks below hold; for a non-digit
        // it is meaningless.
        const auto index = static_cast<std::size_t>(next - '1');
        // Only %1 to %9 that have a value are replaced, and both characters are consumed. With the
        // single value "a", "%10" becomes "a0", while "%2" and a trailing "%" are copied as they
        // stand.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            text += *(values.begin() + index);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator std::equal returns false whenever the lengths differ, so a prefix never
    // counts as equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace qx418
