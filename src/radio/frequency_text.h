#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx418 {

// The characters a frequency is written with, wherever it comes from (typed
// into the frequency editor, pasted, read from a channel list): digits and
// one decimal mark. Many desktops write the mark as a comma; in a frequency
// it is the point.

// The frequency editor holds at most "ddd.ddddd".
constexpr int kFrequencyTextLimit = 9;

// A character as a frequency keeps it: a digit as itself, a decimal point
// or comma as the point; nothing for any other character.
std::optional<char> FrequencyChar(char32_t c);

// Whether a character typed into the frequency editor reaches the text:
// backspace and digits always, one decimal mark (refused while the text
// already holds a point, even when that text is selected and would be
// replaced), nothing else.
bool AcceptFrequencyChar(std::string_view currentText, char32_t typed);

// Keeps the characters a frequency can be written with: digits and the
// first decimal mark, as a point. Pasted text passes the same filter as
// typed text.
std::string FilterFrequencyText(std::string_view text);

// The text as a number of the same characters (digits, at most one decimal
// mark, at least one digit), the mark as a point; nothing when it holds any
// other character.
std::optional<std::string> ExactDecimalText(std::string_view text);

} // namespace qx418
