#include "editor/difference_text.h"

#include "editor/channel_columns.h"
#include "editor/settings_lists.h"
#include "radio/codecs.h"
#include "radio/frequency_ranges.h"
#include "radio/tone_tables.h"
#include "res/control_ids.h"
#include "res/control_text.h"
#include "res/template_ids.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <cstdio>

namespace qx418 {

namespace {

using Kind = ImageDifference::Kind;

// The stored bits of a field as hexadecimal bytes ("05 FA"); of a byte a
// field shares, only the field's own bits.
std::string StoredBits(const FieldBits& bits, const MemoryImage& image) {
    std::string text;
    char byte[4];
    for (std::size_t i = bits.offset; i < bits.offset + bits.size; ++i) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ",
                      image.Raw()[i] & bits.mask);
        text += byte;
    }
    return text;
}

std::string Hex(std::size_t offset) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%03zX", offset);
    return text;
}

int ChannelColumnOf(ChannelField field) {
    switch (field) {
    case ChannelField::RxFrequency:
        return kColRxFrequency;
    case ChannelField::RxTone:
        return kColRxTone;
    case ChannelField::TxFrequency:
        return kColTxFrequency;
    case ChannelField::TxTone:
        return kColTxTone;
    case ChannelField::BusyLock:
        return kColBusyLock;
    case ChannelField::OptionA:
        return kColOptionA;
    case ChannelField::Bandwidth:
        return kColBandwidth;
    case ChannelField::TxPower:
        return kColTxPower;
    case ChannelField::OptionB:
        return kColOptionB;
    case ChannelField::ScanAdd:
        return kColScanAdd;
    }
    return kColNumber;
}

// The caption of the control that edits a setting, and its dialog.
struct SettingCaption {
    int templateId;
    int controlId;
};

SettingCaption CaptionOf(SettingField field) {
    switch (field) {
    case SettingField::VoxLevel:
        return {IDD_WAVET_FORM, IDC_VOX_LEVEL_LABEL};
    case SettingField::VoxDelay:
        return {IDD_WAVET_FORM, IDC_VOX_DELAY_LABEL};
    case SettingField::Channel16Scan:
        return {IDD_WAVET_FORM, IDC_CH16_SCAN};
    case SettingField::ScanMode:
        return {IDD_WAVET_FORM, IDC_SCAN_MODE_LABEL};
    case SettingField::PriorityChannel:
        return {IDD_WAVET_FORM, IDC_PRIORITY_LABEL};
    case SettingField::Bluetooth:
        return {IDD_WAVET_FORM, IDC_BLUETOOTH};
    case SettingField::BatterySave:
        return {IDD_WAVET_FORM, IDC_BATTERY_SAVE};
    case SettingField::WiredClone:
        return {IDD_WAVET_FORM, IDC_WIRED_CLONE};
    case SettingField::SquelchLevel:
        return {IDD_WAVET_FORM, IDC_SQUELCH_LABEL};
    case SettingField::TransmitTimeLimit:
        return {IDD_WAVET_FORM, IDC_TX_LIMIT_LABEL};
    case SettingField::VoicePrompt:
        return {IDD_WAVET_FORM, IDC_VOICE_LABEL};
    case SettingField::ManualAdjustMode:
        return {IDD_TEST_MODE, IDC_MANUAL_ADJUST};
    }
    return {IDD_WAVET_FORM, 0};
}

} // namespace

DifferenceText::DifferenceText(const LanguageTable& language, std::filesystem::path settings)
    : language_(language), settings_(std::move(settings)) {
    const auto headings = HeadingTexts(language);
    headings_.assign(headings.begin(), headings.end());
    calibrationNames_ = language.ReadList("TestData");
    scanTypes_ = language.ReadList("ScanType");
    voicePrompts_ = language.ReadList("VoiceAnnunciation");
    off_ = language.LookupString("IDS_OFF");
    yes_ = language.LookupString("IDS_YES");
    no_ = language.LookupString("IDS_NO");
    empty_ = language.LookupString("IDS_DIFF_EMPTY");
}

std::vector<DifferenceLine> DifferenceText::Compare(const MemoryImage& before,
                                                    const MemoryImage& after) const {
    std::vector<DifferenceLine> lines;
    for (const ImageDifference& difference : CompareImages(before, after))
        lines.push_back(Describe(difference, before, after));
    return lines;
}

DifferenceLine DifferenceText::Describe(const ImageDifference& difference,
                                        const MemoryImage& before, const MemoryImage& after) const {
    DifferenceLine line{Name(difference), Value(difference, before), Value(difference, after)};
    if (line.before == line.after) {
        line.before += " [" + StoredBits(difference.bits, before) + "]";
        line.after += " [" + StoredBits(difference.bits, after) + "]";
    }
    return line;
}

std::string DifferenceText::Name(const ImageDifference& difference) const {
    switch (difference.kind) {
    case Kind::ModelIdent:
        return language_.LookupString("IDS_DIFF_MODEL");
    case Kind::BandCode:
        return ControlText(language_, IDD_WAVET_FORM, IDC_RANGE_LABEL);
    case Kind::Channel:
        return FillPlaceholders(language_.LookupString("IDS_DIFF_CHANNEL"),
                                {std::to_string(difference.channel)}) +
               " " + headings_[static_cast<std::size_t>(ChannelColumnOf(difference.channelField))];
    case Kind::Setting: {
        const SettingCaption caption = CaptionOf(difference.settingField);
        return ControlText(language_, caption.templateId, caption.controlId);
    }
    case Kind::Calibration: {
        const auto item = static_cast<std::size_t>(difference.item);
        return language_.LookupString("IDS_DIFF_CALIBRATION") + " " +
               (item < calibrationNames_.size() ? calibrationNames_[item]
                                                : std::to_string(difference.item));
    }
    case Kind::Bytes: {
        const FieldBits& bits = difference.bits;
        std::string where = Hex(bits.offset);
        if (bits.size > 1)
            where += "-" + Hex(bits.offset + bits.size - 1);
        return language_.LookupString("IDS_DIFF_BYTES") + " " + where;
    }
    }
    return {};
}

std::string DifferenceText::Value(const ImageDifference& difference,
                                  const MemoryImage& image) const {
    switch (difference.kind) {
    case Kind::ModelIdent: {
        // The ident is ASCII in a good image; anything else shows as dots.
        std::string ident = image.ModelIdent();
        for (char& c : ident) {
            if (c < 0x20 || c > 0x7E)
                c = '.';
        }
        return ident;
    }
    case Kind::BandCode:
        return BandValue(image);
    case Kind::Channel:
        return ChannelValue(difference.channelField, difference.channel, image);
    case Kind::Setting:
        return SettingValue(difference.settingField, image);
    case Kind::Calibration:
        return std::to_string(image.CalibrationItem(difference.item));
    case Kind::Bytes:
        return StoredBits(difference.bits, image);
    }
    return {};
}

std::string DifferenceText::ChannelValue(ChannelField field, int n,
                                         const MemoryImage& image) const {
    const int column = ChannelColumnOf(field);
    if (IsFrequencyColumn(column)) {
        const std::string text =
            FrequencyToText(image, n, column == kColRxFrequency ? Side::Rx : Side::Tx);
        return text.empty() ? empty_ : text;
    }
    if (IsToneColumn(column))
        return ToneText(ToneToIndex(image, n, column == kColRxTone ? Side::Rx : Side::Tx), off_);
    return OptionText(language_, image, n, column);
}

std::string DifferenceText::SettingValue(SettingField field, const MemoryImage& image) const {
    const auto yesNo = [&](int on) { return on != 0 ? yes_ : no_; };
    switch (field) {
    case SettingField::VoxLevel:
        return Listed(VoxLevelItems(off_), image.VoxLevel());
    case SettingField::VoxDelay:
        return Listed(VoxDelayItems(), image.VoxDelay());
    case SettingField::Channel16Scan:
        return yesNo(image.Channel16Scan());
    case SettingField::ScanMode:
        return Listed(scanTypes_, image.ScanMode());
    case SettingField::PriorityChannel:
        return image.PriorityChannel() == 0 ? off_ : std::to_string(image.PriorityChannel());
    case SettingField::Bluetooth:
        return yesNo(image.Bluetooth());
    case SettingField::BatterySave:
        return yesNo(image.BatterySave());
    case SettingField::WiredClone:
        return yesNo(image.WiredClone());
    case SettingField::SquelchLevel:
        return Listed(SquelchItems(), image.SquelchLevel());
    case SettingField::TransmitTimeLimit:
        return Listed(TimeLimitItems(off_), image.TransmitTimeLimit());
    case SettingField::VoicePrompt:
        return Listed(voicePrompts_, image.VoicePrompt());
    case SettingField::ManualAdjustMode:
        return yesNo(image.ManualAdjustMode());
    }
    return {};
}

// The range whose band code the image holds, by name; a code that names no
// range of setting.ini shows as its bytes.
std::string DifferenceText::BandValue(const MemoryImage& image) const {
    const std::vector<std::string> names = ReadRangeNames(settings_);
    const std::optional<int> range = MatchingBandIndex(image, settings_);
    if (range && static_cast<std::size_t>(*range) < names.size())
        return names[static_cast<std::size_t>(*range)];
    return StoredBits(MemoryImage::BandCodeBits(), image);
}

std::string DifferenceText::Listed(const std::vector<std::string>& items, int index) const {
    if (index < 0 || index >= static_cast<int>(items.size()))
        return std::to_string(index);
    return items[static_cast<std::size_t>(index)];
}

} // namespace qx418
