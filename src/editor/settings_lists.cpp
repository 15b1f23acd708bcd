#include "editor/settings_lists.h"

#include <cctype>
#include <charconv>

namespace qx418 {

std::vector<std::string> SquelchItems() {
    std::vector<std::string> items;
    for (int i = 0; i <= 9; ++i)
        items.push_back(std::to_string(i));
    return items;
}

std::vector<std::string> VoxLevelItems(const std::string& offText) {
    std::vector<std::string> items{offText};
    for (int i = 1; i <= 9; ++i)
        items.push_back(std::to_string(i));
    return items;
}

std::vector<std::string> VoxDelayItems() {
    std::vector<std::string> items;
    for (int tenths = 3; tenths <= 30; ++tenths)
        items.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    return items;
}

std::vector<std::string> TimeLimitItems(const std::string& offText) {
    std::vector<std::string> items{offText};
    for (int n = 1; n <= 6; ++n)
        items.push_back(std::to_string(30 * n));
    return items;
}

std::vector<std::string> PriorityItems(const std::string& offText,
                                       const std::vector<int>& channels) {
    std::vector<std::string> items{offText};
    for (int n : channels)
        items.push_back(std::to_string(n));
    return items;
}

int PriorityFromItemText(const std::string& text) {
    // Read like the C library's decimal conversion: leading blanks, then
    // digits; a text without digits (the OFF item) is 0.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    int value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

} // namespace qx418
