#include "editor/settings_lists.h"

#include "text/language_table.h"

#include <cctype>
#include <charconv>

namespace qx418 {

namespace {

// The items of a numbered list: value v shows v * scale + bias, as tenths
// where the table says so; value 0 shows `zeroText` when the list has a
// word for it.
std::vector<std::string> NumberedItems(SettingField field, const std::string& zeroText) {
    const SettingFieldSpec& spec = SpecOf(field);
    std::vector<std::string> items;
    for (int v = 0; v < spec.count; ++v) {
        const int number = v * spec.items.scale + spec.bias;
        if (v == 0 && !spec.items.zeroKey.empty())
            items.push_back(zeroText);
        else if (spec.items.tenths)
            items.push_back(std::to_string(number / 10) + "." + std::to_string(number % 10));
        else
            items.push_back(std::to_string(number));
    }
    return items;
}

} // namespace

std::vector<std::string> SettingItems(const LanguageTable& language, SettingField field) {
    const SettingDisplay& items = SpecOf(field).items;
    if (items.checkBox)
        return {language.LookupString("IDS_NO"), language.LookupString("IDS_YES")};
    if (!items.section.empty())
        return language.ReadList(std::string(items.section));
    return NumberedItems(field, items.zeroKey.empty()
                                    ? std::string()
                                    : language.LookupString(std::string(items.zeroKey)));
}

std::vector<std::string> SquelchItems() {
    return NumberedItems(SettingField::SquelchLevel, {});
}

std::vector<std::string> VoxLevelItems(const std::string& offText) {
    return NumberedItems(SettingField::VoxLevel, offText);
}

std::vector<std::string> VoxDelayItems() {
    return NumberedItems(SettingField::VoxDelay, {});
}

std::vector<std::string> TimeLimitItems(const std::string& offText) {
    return NumberedItems(SettingField::TransmitTimeLimit, offText);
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
