/*
 * Maps table columns to channel fields through the field table: option lists, stored option values
 * and their texts, which cells may be edited, and the heading texts.
 */
#include "editor/channel_columns.h"

#include "radio/memory_image.h"
#include "text/language_table.h"

namespace qx418 {

std::span<const std::string_view> OptionKeys(int column) {
    const ChannelFieldSpec* spec = SpecAtColumn(column);
    // The number column and columns outside the table have no spec and get an empty list.
    return spec != nullptr ? spec->optionKeys : std::span<const std::string_view>();
}

int ChannelOption(const MemoryImage& image, int channel, int column) {
    // A non-option column reads as 0, the same value as the first list item.
    if (!IsOptionColumn(column))
        return 0;
    return image.ChannelOption(channel, SpecAtColumn(column)->field);
}

void SetChannelOption(MemoryImage& image, int channel, int column, int value) {
    if (IsOptionColumn(column))
        image.SetChannelOption(channel, SpecAtColumn(column)->field, value);
}

std::string OptionText(const LanguageTable& language, const MemoryImage& image, int n, int column) {
    const auto keys = OptionKeys(column);
    const int value = ChannelOption(image, n, column);
    // A stored value outside the list shows as an empty cell instead of indexing past the keys.
    if (value < 0 || value >= static_cast<int>(keys.size()))
        return "";
    return language.LookupString(std::string(keys[static_cast<std::size_t>(value)]));
}

bool IsCellReadOnly(int column, bool channelEmpty, bool transmitEmpty) {
    // The receive frequency is tested before emptiness, so an empty channel can always be started
    // from it.
    if (column == kColRxFrequency)
        return false;
    if (channelEmpty)
        return true;
    return transmitEmpty && column == kColTxTone;
}

std::array<std::string, kChannelTableColumns> HeadingTexts(const LanguageTable& language) {
    std::array<std::string, kChannelTableColumns> texts;
    std::string previous;
    for (int c = 0; c < kChannelTableColumns; ++c) {
        if (auto text = language.ChText(c))
            previous = *text;
        texts[c] = previous;
    }
    return texts;
}

} // namespace qx418
