#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

constexpr int kCtcssToneCount = 52;
constexpr int kDcsCodeCount = 104;
// "Off", the CTCSS tones, the DCS codes normal, then inverted.
constexpr int kToneListSize = 1 + kCtcssToneCount + 2 * kDcsCodeCount;

// The built-in tone texts, the same in every language. Position i of a table
// is the code byte the radio stores for that tone.
extern const std::array<std::string_view, kCtcssToneCount> kCtcssTones;     // "67.0", ...
extern const std::array<std::string_view, kDcsCodeCount> kDcsNormalTones;   // "D023N", ...
extern const std::array<std::string_view, kDcsCodeCount> kDcsInvertedTones; // "D023I", ...

// The 261 texts of the tone list, indexed by tone index: position 0 is the
// active language's "off" text, then the three tables in order.
std::vector<std::string> BuildToneList(std::string_view offText);

// The text at one tone index; "" for an index beyond the list, which a
// foreign image can produce.
std::string ToneText(int index, std::string_view offText);

} // namespace qx418
