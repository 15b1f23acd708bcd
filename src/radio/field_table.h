#pragma once

#include "res/control_ids.h"
#include "res/template_ids.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace qx418 {

// The one description of every field of a channel record and every
// radio-wide setting: where it lies in the image, what a fresh image holds,
// and how the program shows it (table column, list items, caption) and
// exchanges it (channel-list column). The image's accessors, the channel
// table, the comparison of images, the channel lists and the clipboard all
// read these rows, so a field is changed in one place.

// Which of a channel's two frequency and tone fields an operation addresses.
enum class Side { Rx, Tx };

// The fields of a channel record, in the order of the channel table's columns.
enum class ChannelField {
    RxFrequency,
    RxTone,
    TxFrequency,
    TxTone,
    BusyLock,
    OptionA,
    Bandwidth,
    TxPower,
    OptionB,
    ScanAdd,
};

// The radio-wide settings, in the order of the settings panel's printout.
enum class SettingField {
    VoxLevel,
    VoxDelay,
    Channel16Scan,
    ScanMode,
    PriorityChannel,
    Bluetooth,
    BatterySave,
    WiredClone,
    SquelchLevel,
    TransmitTimeLimit,
    VoicePrompt,
    ManualAdjustMode,
};

// What a channel field holds: a frequency (4 BCD bytes), a tone (code and
// type byte) or an option picked from a list (bits of a flag byte).
enum class FieldKind { Frequency, Tone, Option };

// How an option travels in a channel list: one word per stored value,
// either in a column of the layout or, for options the layout has no column
// for, as "Key=Word" in its Comment column.
struct CsvOption {
    std::string_view column;                 // the layout's column
    std::string_view key;                    // in the Comment: the word before '='
    std::span<const std::string_view> words; // by stored value
    bool numbers;                            // the stored value may be given as its number
};

struct ChannelFieldSpec {
    ChannelField field;
    FieldKind kind;
    std::size_t offset; // from the start of the channel record
    std::size_t size;
    std::uint8_t mask; // the bits of each byte the field owns
    Side side;         // frequencies and tones: receive or transmit
    // An option's value in a fresh image, and in a channel the user empties.
    // Frequencies and tones are empty there (all bits set).
    int fresh;
    // The channel table's column; its heading is [ChText] IDS_ChText<column>.
    int column;
    // Language keys of the option's list: item v shows stored value v, and a
    // stored value without an item reads as 0.
    std::span<const std::string_view> optionKeys;
    CsvOption csv; // options only: frequencies and tones have columns of their own
};

// How a setting's value shows: its list in the settings panel (or a check
// box), the caption of the control that edits it.
struct SettingDisplay {
    bool checkBox = false;
    std::string_view section; // the items are this list of the language file
    std::string_view zeroKey; // else value 0 shows this text ("OFF") if given,
    int scale = 1;            // and value v the number v * scale + bias ...
    bool tenths = false;      // ... read as tenths ("0.3")
};

constexpr SettingDisplay CheckBox() {
    SettingDisplay display;
    display.checkBox = true;
    return display;
}
constexpr SettingDisplay ListSection(std::string_view section) {
    SettingDisplay display;
    display.section = section;
    return display;
}
constexpr SettingDisplay Numbers(std::string_view zeroKey = {}, int scale = 1,
                                 bool tenths = false) {
    SettingDisplay display;
    display.zeroKey = zeroKey;
    display.scale = scale;
    display.tenths = tenths;
    return display;
}

struct SettingFieldSpec {
    SettingField field;
    std::size_t offset; // image offset
    std::uint8_t mask;  // the bits of the byte the setting owns
    int count;          // values 0..count-1 the radio knows
    int bias;           // stored byte = value + bias
    int fallback;       // what a stored byte outside the known values reads as
    int fresh;          // the value of a fresh image
    int captionTemplate;
    int captionControl;
    SettingDisplay items;
};

namespace field_rows {

inline constexpr std::array<std::string_view, 3> kBusyLockKeys{"IDS_OFF", "IDS_CARRIER",
                                                               "IDS_QT/DQT"};
// Options A and B are stored inverted: bit 0 means yes.
inline constexpr std::array<std::string_view, 2> kInvertedYesNoKeys{"IDS_YES", "IDS_NO"};
inline constexpr std::array<std::string_view, 2> kBandwidthKeys{"IDS_NARROW", "IDS_WIDE"};
inline constexpr std::array<std::string_view, 2> kPowerKeys{"IDS_LOW", "IDS_HIGH"};
inline constexpr std::array<std::string_view, 2> kNoYesKeys{"IDS_NO", "IDS_YES"};

inline constexpr std::array<std::string_view, 3> kBusyLockWords{"Off", "Carrier", "QT/DQT"};
inline constexpr std::array<std::string_view, 2> kInvertedYesNoWords{"Yes", "No"};
inline constexpr std::array<std::string_view, 2> kModeWords{"NFM", "FM"};
inline constexpr std::array<std::string_view, 2> kPowerWords{"Low", "High"};
inline constexpr std::array<std::string_view, 2> kSkipWords{"S", ""};

// The channel record: frequencies, tones, then two bytes of option flags.
inline constexpr std::size_t kFlags = 12;
inline constexpr std::size_t kFlags2 = 13;

constexpr ChannelFieldSpec FrequencyRow(ChannelField field, std::size_t offset, Side side,
                                        int column) {
    return {field, FieldKind::Frequency, offset, 4, 0xFF, side, 0, column, {}, {}};
}
constexpr ChannelFieldSpec ToneRow(ChannelField field, std::size_t offset, Side side, int column) {
    return {field, FieldKind::Tone, offset, 2, 0xFF, side, 0, column, {}, {}};
}
constexpr ChannelFieldSpec OptionRow(ChannelField field, std::size_t offset, std::uint8_t mask,
                                     int fresh, int column, std::span<const std::string_view> keys,
                                     CsvOption csv) {
    return {field, FieldKind::Option, offset, 1, mask, Side::Rx, fresh, column, keys, csv};
}

} // namespace field_rows

// Rows: field, offset in the record, (side,) or mask and fresh value of an
// option, table column, and an option's list keys and channel-list words.
inline constexpr std::array<ChannelFieldSpec, 10> kChannelFieldTable{
    field_rows::FrequencyRow(ChannelField::RxFrequency, 0, Side::Rx, 1),
    field_rows::ToneRow(ChannelField::RxTone, 8, Side::Rx, 2),
    field_rows::FrequencyRow(ChannelField::TxFrequency, 4, Side::Tx, 3),
    field_rows::ToneRow(ChannelField::TxTone, 10, Side::Tx, 4),
    field_rows::OptionRow(ChannelField::BusyLock, field_rows::kFlags, 0x03, 0, 5,
                          field_rows::kBusyLockKeys,
                          {"Comment", "BusyLock", field_rows::kBusyLockWords, true}),
    field_rows::OptionRow(ChannelField::OptionA, field_rows::kFlags, 0x04, 1, 6,
                          field_rows::kInvertedYesNoKeys,
                          {"Comment", "OptionA", field_rows::kInvertedYesNoWords, false}),
    field_rows::OptionRow(ChannelField::Bandwidth, field_rows::kFlags, 0x08, 1, 7,
                          field_rows::kBandwidthKeys, {"Mode", "", field_rows::kModeWords, false}),
    field_rows::OptionRow(ChannelField::TxPower, field_rows::kFlags, 0x10, 1, 8,
                          field_rows::kPowerKeys, {"Power", "", field_rows::kPowerWords, false}),
    field_rows::OptionRow(ChannelField::OptionB, field_rows::kFlags2, 0x20, 1, 9,
                          field_rows::kInvertedYesNoKeys,
                          {"Comment", "OptionB", field_rows::kInvertedYesNoWords, false}),
    field_rows::OptionRow(ChannelField::ScanAdd, field_rows::kFlags, 0x40, 1, 10,
                          field_rows::kNoYesKeys, {"Skip", "", field_rows::kSkipWords, false}),
};

// The settings block at 0x3C0: a byte of switches, then one byte per value.
// Rows: field, offset, mask, count, bias, fallback, fresh value, the
// caption's dialog and control, how the values show.
inline constexpr std::array<SettingFieldSpec, 12> kSettingFieldTable{{
    {SettingField::VoxLevel, 0x3C3, 0xFF, 10, 0, 0, 0, IDD_WAVET_FORM, IDC_VOX_LEVEL_LABEL,
     Numbers("IDS_OFF")},
    // Tenths of a second, 0.3 s to 3.0 s; 2.0 s when fresh, 3.0 s when unknown.
    {SettingField::VoxDelay, 0x3C4, 0xFF, 28, 3, 27, 17, IDD_WAVET_FORM, IDC_VOX_DELAY_LABEL,
     Numbers({}, 1, true)},
    {SettingField::Channel16Scan, 0x3C0, 0x04, 2, 0, 0, 0, IDD_WAVET_FORM, IDC_CH16_SCAN,
     CheckBox()},
    {SettingField::ScanMode, 0x3C0, 0x08, 2, 0, 0, 0, IDD_WAVET_FORM, IDC_SCAN_MODE_LABEL,
     ListSection("ScanType")},
    {SettingField::PriorityChannel, 0x3C6, 0xFF, 17, 0, 0, 0, IDD_WAVET_FORM, IDC_PRIORITY_LABEL,
     Numbers("IDS_OFF")},
    {SettingField::Bluetooth, 0x3C0, 0x20, 2, 0, 0, 0, IDD_WAVET_FORM, IDC_BLUETOOTH, CheckBox()},
    {SettingField::BatterySave, 0x3C0, 0x10, 2, 0, 0, 1, IDD_WAVET_FORM, IDC_BATTERY_SAVE,
     CheckBox()},
    {SettingField::WiredClone, 0x3C0, 0x40, 2, 0, 0, 0, IDD_WAVET_FORM, IDC_WIRED_CLONE,
     CheckBox()},
    {SettingField::SquelchLevel, 0x3C2, 0xFF, 10, 0, 0, 3, IDD_WAVET_FORM, IDC_SQUELCH_LABEL,
     Numbers()},
    // Multiples of 30 s; 60 s when fresh.
    {SettingField::TransmitTimeLimit, 0x3C5, 0xFF, 7, 0, 0, 2, IDD_WAVET_FORM, IDC_TX_LIMIT_LABEL,
     Numbers("IDS_OFF", 30)},
    {SettingField::VoicePrompt, 0x3C1, 0xFF, 3, 0, 0, 0, IDD_WAVET_FORM, IDC_VOICE_LABEL,
     ListSection("VoiceAnnunciation")},
    // Set only from the test-mode entry.
    {SettingField::ManualAdjustMode, 0x3C0, 0x80, 2, 0, 0, 0, IDD_TEST_MODE, IDC_MANUAL_ADJUST,
     CheckBox()},
}};

// The rows stand in the order of their enumerations, so a field finds its
// row by its number.
constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kChannelFieldTable.size(); ++i) {
        if (kChannelFieldTable[i].field != static_cast<ChannelField>(i))
            return false;
    }
    for (std::size_t i = 0; i < kSettingFieldTable.size(); ++i) {
        if (kSettingFieldTable[i].field != static_cast<SettingField>(i))
            return false;
    }
    return true;
}
static_assert(RowsInEnumOrder());

// The row of a field; a value outside the enumeration is a programming
// error and throws std::out_of_range.
constexpr const ChannelFieldSpec& SpecOf(ChannelField field) {
    const auto row = static_cast<std::size_t>(field);
    if (row >= kChannelFieldTable.size())
        throw std::out_of_range("channel field");
    return kChannelFieldTable[row];
}
constexpr const SettingFieldSpec& SpecOf(SettingField field) {
    const auto row = static_cast<std::size_t>(field);
    if (row >= kSettingFieldTable.size())
        throw std::out_of_range("setting field");
    return kSettingFieldTable[row];
}

// The row of the channel field shown in a table column, or nothing for the
// channel-number column and columns beyond the table.
constexpr const ChannelFieldSpec* SpecAtColumn(int column) {
    for (const ChannelFieldSpec& spec : kChannelFieldTable) {
        if (spec.column == column)
            return &spec;
    }
    return nullptr;
}

// A field that owns a single bit is a switch: any non-zero value sets it.
constexpr bool IsSingleBit(std::uint8_t mask) {
    return mask != 0 && (mask & (mask - 1)) == 0;
}

// How far the field's lowest bit lies from bit 0.
constexpr int ShiftOf(std::uint8_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask = static_cast<std::uint8_t>(mask >> 1);
        ++shift;
    }
    return shift;
}

} // namespace qx418
