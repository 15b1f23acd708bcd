#pragma once

#include <string>
#include <vector>

namespace qx418 {

// The fixed item lists of the settings panel. In each list the item index is
// the stored value, except the VOX delay list whose item i stores i + 3
// (tenths of a second).
std::vector<std::string> SquelchItems();                             // 0 ... 9
std::vector<std::string> VoxLevelItems(const std::string& offText);  // OFF, 1 ... 9
std::vector<std::string> VoxDelayItems();                            // 0.3 ... 3.0
std::vector<std::string> TimeLimitItems(const std::string& offText); // OFF, 30 ... 180

// Priority channel list: OFF, then the numbers of the given channels.
std::vector<std::string> PriorityItems(const std::string& offText,
                                       const std::vector<int>& channels);

// The channel number an item of the priority list stands for: the item text
// read as a decimal number, so the OFF text reads as 0.
int PriorityFromItemText(const std::string& text);

} // namespace qx418
