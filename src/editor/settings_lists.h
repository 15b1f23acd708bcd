#pragma once

#include "radio/field_table.h"

#include <string>
#include <vector>

namespace qx418 {

class LanguageTable;

// The item lists of the settings, as the field table describes them: item i
// shows value i (for the VOX delay, i + 3 tenths of a second).

// Every value of a setting in the active language: its list items, or
// No/Yes for a check box. The priority list holds every channel here; the
// settings panel offers only the scanned ones (PriorityItems).
std::vector<std::string> SettingItems(const LanguageTable& language, SettingField field);

// The numbered lists, the text of value 0 given where it is a word.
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
