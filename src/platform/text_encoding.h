#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qx418 {

// True when the bytes form well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The text as UTF-8: unchanged when it already is valid UTF-8, otherwise read
// as GB18030, the encoding Chinese Windows editors save in. Bytes that are not
// GB18030 either become U+FFFD, so the result is always valid UTF-8.
std::string ToUtf8(std::string_view text);

// ToUtf8 for each line on its own: a line that is valid UTF-8 stays UTF-8,
// only a line that is not is read as GB18030. One stray byte then spoils
// one line, not every text of a file. Line breaks are kept as they are.
std::string LinesToUtf8(std::string_view text);

// The number of leading bytes of a UTF-8 text that hold at most `maxChars`
// characters.
std::size_t Utf8PrefixOfChars(std::string_view text, std::size_t maxChars);

// `maxBytes`, or less when cutting there would split a UTF-8 character of a
// valid UTF-8 text. Texts in other encodings are cut at `maxBytes`.
std::size_t Utf8SafeCut(std::string_view text, std::size_t maxBytes);

} // namespace qx418
