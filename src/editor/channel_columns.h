#pragma once

#include "radio/field_table.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qx418 {

class LanguageTable;
class MemoryImage;

// The channel table: one heading row and one row per channel, one fixed
// column with the channel number and ten columns of channel fields.
constexpr int kChannelTableRows = 17;
constexpr int kChannelTableColumns = 11;

// The columns of the channel fields are the field table's.
enum ChannelColumn : int {
    kColNumber = 0,
    kColRxFrequency = SpecOf(ChannelField::RxFrequency).column,
    kColRxTone = SpecOf(ChannelField::RxTone).column,
    kColTxFrequency = SpecOf(ChannelField::TxFrequency).column,
    kColTxTone = SpecOf(ChannelField::TxTone).column,
    kColBusyLock = SpecOf(ChannelField::BusyLock).column,
    kColOptionA = SpecOf(ChannelField::OptionA).column,
    kColBandwidth = SpecOf(ChannelField::Bandwidth).column,
    kColTxPower = SpecOf(ChannelField::TxPower).column,
    kColOptionB = SpecOf(ChannelField::OptionB).column,
    kColScanAdd = SpecOf(ChannelField::ScanAdd).column,
};

constexpr std::array<int, kChannelTableColumns> kChannelColumnWidths{40, 75, 65, 75, 65, 75,
                                                                     75, 75, 75, 75, 75};
constexpr int kHeadingRowHeight = 28;
constexpr int kChannelRowHeight = 21;

// Text layout flags of the cells (the grid passes them to its text drawing):
// the first five headings may wrap onto a second line, everything else is one
// centred line.
constexpr std::uint32_t kHeadingWrapFormat = 0x11; // centred, word break
constexpr std::uint32_t kSingleLineFormat = 0x25;  // centred both ways, single line

// What the field of a column holds; false for the number column.
inline bool IsColumnOf(int column, FieldKind kind) {
    const ChannelFieldSpec* spec = SpecAtColumn(column);
    return spec != nullptr && spec->kind == kind;
}
inline bool IsFrequencyColumn(int column) {
    return IsColumnOf(column, FieldKind::Frequency);
}
inline bool IsToneColumn(int column) {
    return IsColumnOf(column, FieldKind::Tone);
}
inline bool IsOptionColumn(int column) {
    return IsColumnOf(column, FieldKind::Option);
}

// Which side a frequency or tone column shows.
inline Side ColumnSide(int column) {
    const ChannelFieldSpec* spec = SpecAtColumn(column);
    return spec != nullptr ? spec->side : Side::Rx;
}

// Language keys of an option column's list, in list order: the item index is
// the value stored in the image, so the cell text of a stored value v is the
// translation of OptionKeys(column)[v]. Empty for any other column.
std::span<const std::string_view> OptionKeys(int column);

// The stored value an option column shows (its list index), and storing one.
int ChannelOption(const MemoryImage& image, int channel, int column);
void SetChannelOption(MemoryImage& image, int channel, int column, int value);
// The option cell's text for channel n: the translation of its list item,
// "" for a column without a list.
std::string OptionText(const LanguageTable& language, const MemoryImage& image, int n, int column);

// Which cells of a row may be edited: the receive frequency always; nothing
// else of an empty channel; everything but the transmit tone of a
// receive-only channel; everything of a complete channel.
bool IsCellReadOnly(int column, bool channelEmpty, bool transmitEmpty);

// The eleven heading texts from [ChText]. The headings share one text
// buffer, so a missing key repeats the previous column's heading (and leaves
// the first one empty).
std::array<std::string, kChannelTableColumns> HeadingTexts(const LanguageTable& language);

} // namespace qx418
