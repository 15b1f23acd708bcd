#pragma once

#include <string_view>

namespace qx418 {

// The frequency editor holds at most "ddd.ddddd".
constexpr int kFrequencyTextLimit = 9;

// Whether a character typed into the frequency editor reaches the text:
// backspace and digits always, one decimal point or comma (the editor writes
// a point for it; refused while the text already holds a point, even when
// that text is selected and would be replaced), nothing else.
bool AcceptFrequencyChar(std::string_view currentText, char32_t typed);

} // namespace qx418
