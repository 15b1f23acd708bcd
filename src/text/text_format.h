#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qx418 {

// Fills a language text's placeholders %1 .. %9 with the given values, so
// each language can put them where its grammar wants them. A placeholder
// without a value and a lone "%" stay as they are.
std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> values);

// The text without blanks (spaces, tabs, line ends) at either end.
std::string_view TrimBlanks(std::string_view text);

// ASCII letters in lower case; other bytes (UTF-8 included) unchanged.
std::string ToLowerAscii(std::string_view text);

// Equal when ASCII letter case is ignored.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

} // namespace qx418
