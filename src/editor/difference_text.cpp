/*
 * Builds readable lines for the differences between two memory images. Compare runs CompareImages
 * and passes each difference to Describe, which asks Name what differs and Value for its text in
 * each image. Value dispatches on the difference kind to the ident, band, channel, setting,
 * calibration or raw-byte readers. The column headings, calibration names, setting item lists and
 * the off and empty texts are looked up once in the constructor and kept in members for every
 * later line.
 */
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
    // Every byte of the field is masked by the same mask, and a space goes before each byte but
    // the first, so a two-byte field gives for example "05 FA".
    std::string text;
    // Room for a space, two hex digits and the terminator.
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
    // At least three hex digits are written, so offset 26 gives "0x01A".
    std::snprintf(text, sizeof text, "0x%03zX", offset);
    return text;
}

} // namespace

DifferenceText::DifferenceText(const LanguageTable& language, std::filesystem::path settings)
    : language_(language), settings_(std::move(settings)) {
    // Column headings of the channel table, indexed in Name by a channel field's column.
    const auto headings = HeadingTexts(language);
    headings_.assign(headings.begin(), headings.end());
    calibrationNames_ = language.ReadList("TestData");
    for (const SettingFieldSpec& spec : kSettingFieldTable)
        settingItems_.push_back(SettingItems(language, spec.field));
    off_ = language.LookupString("IDS_OFF");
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
    // The bracketed bytes are added only when both texts match, so most lines stay plain text.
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
        // The channel number fills the placeholder, and the heading of the field's column follows
        // after a space, for example "Channel 3" and "RX Freq".
        return FillPlaceholders(language_.LookupString("IDS_DIFF_CHANNEL"),
                                {std::to_string(difference.channel)}) +
               " " + headings_[static_cast<std::size_t>(SpecOf(difference.channelField).column)];
    case Kind::Setting: {
        const SettingFieldSpec& spec = SpecOf(difference.settingField);
        return ControlText(language_, spec.captionTemplate, spec.captionControl);
    }
    case Kind::Calibration: {
        const auto item = static_cast<std::size_t>(difference.item);
        // An item beyond the names read from the TestData list is named by its number instead.
        return language_.LookupString("IDS_DIFF_CALIBRATION") + " " +
               (item < calibrationNames_.size() ? calibrationNames_[item]
                                                : std::to_string(difference.item));
    }
    case Kind::Bytes: {
        const FieldBits& bits = difference.bits;
        std::string where = Hex(bits.offset);
        // A one-byte field shows a single offset. A wider one shows its first and last byte, so
        // offset 16 with size 2 gives "0x010-0x011".
        if (bits.size > 1)
            where += "-" + Hex(bits.offset + bits.size - 1);
        return language_.LookupString("IDS_DIFF_BYTES") + " " + where;
    }
    }
    // Reached only for a kind value outside the cases above, and the name is then empty.
    return {};
}

std::string DifferenceText::Value(const ImageDifference& difference,
                                  const MemoryImage& image) const {
    switch (difference.kind) {
    case Kind::ModelIdent: {
        // The ident is ASCII in a good image; anything else shows as dots.
        std::string ident = image.ModelIdent();
        for (char& c : ident) {
            // Control characters, DEL and any higher byte become dots. Where char is signed, bytes
            // from 0x80 upward are negative and fail the first test.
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
    const ChannelFieldSpec& spec = SpecOf(field);
    const Side side = spec.side;
    switch (spec.kind) {
    case FieldKind::Frequency: {
        const std::string text = FrequencyToText(image, n, side);
        // A frequency with no text shows the language's empty text instead of nothing.
        return text.empty() ? empty_ : text;
    }
    case FieldKind::Tone:
        // The tone index is turned into text by ToneText, which is given the off text for the case
        // of no tone.
        return ToneText(ToneToIndex(image, n, side), off_);
    case FieldKind::Option:
        return OptionText(language_, image, n, spec.column);
    }
    return {};
}

std::string DifferenceText::SettingValue(SettingField field, const MemoryImage& image) const {
    // The stored index is looked up in the list built for this field in the constructor.
    return Listed(settingItems_[static_cast<std::size_t>(field)], image.Setting(field));
}

// The range whose band code the image holds, by name; a code that names no
// range of setting.ini shows as its bytes.
std::string DifferenceText::BandValue(const MemoryImage& image) const {
    // The range names are read from the settings file on every call. A matched index that has no
    // name falls back to the stored band-code bytes.
    const std::vector<std::string> names = ReadRangeNames(settings_);
    const std::optional<int> range = MatchingBandIndex(image, settings_);
    if (range && static_cast<std::size_t>(*range) < names.size())
        return names[static_cast<std::size_t>(*range)];
    return StoredBits(MemoryImage::BandCodeBits(), image);
}

std::string DifferenceText::Listed(const std::vector<std::string>& items, int index) const {
    // An index outside the list, such as 7 for three items or any negative value, shows as the
    // number itself.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return std::to_string(index);
    return items[static_cast<std::size_t>(index)];
}

} // namespace qx418
