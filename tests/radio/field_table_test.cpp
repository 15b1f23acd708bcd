// Every row of the field table, driven through the image's accessors, a
// channel list and the comparison of images: a value set through the
// accessor reads back, touches only the field's bits, is the one difference
// the comparison names, and comes back byte for byte from an exported list.

#include "radio/channel_csv.h"
#include "radio/codecs.h"
#include "radio/field_table.h"
#include "radio/image_diff.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

const BandLimits k400To480{40000000, 48000000};
constexpr int kChannel = 3;

// A new document's image with one channel in use, as the list exports only
// channels in use.
MemoryImage Base() {
    MemoryImage image;
    image.SetBandCode({0x00, 0x40, 0x00, 0x48});
    image.ApplyDefaults();
    TextToFrequency("446.00625", image, kChannel, Side::Rx);
    TextToFrequency("446.00625", image, kChannel, Side::Tx);
    return image;
}

// The values a field is driven through: every value of an option's list,
// for frequencies and tones a few beside the base channel's.
std::vector<int> ValuesOf(const ChannelFieldSpec& spec) {
    switch (spec.kind) {
    case FieldKind::Frequency:
        return {44610000, 47000000, 40000625};
    case FieldKind::Tone:
        return {1, 8, 52, 53, 156, 157, 260};
    case FieldKind::Option:
        break;
    }
    std::vector<int> values;
    for (int v = 0; v < static_cast<int>(spec.optionKeys.size()); ++v)
        values.push_back(v);
    return values;
}

void Store(MemoryImage& image, const ChannelFieldSpec& spec, int value) {
    switch (spec.kind) {
    case FieldKind::Frequency:
        image.SetFrequencyBytes(kChannel, spec.side,
                                EncodeFrequency(static_cast<std::uint32_t>(value)));
        return;
    case FieldKind::Tone:
        IndexToTone(image, kChannel, spec.side, value);
        return;
    case FieldKind::Option:
        image.SetChannelOption(kChannel, spec.field, value);
        return;
    }
}

int Read(const MemoryImage& image, const ChannelFieldSpec& spec) {
    switch (spec.kind) {
    case FieldKind::Frequency:
        return static_cast<int>(
            DecodeFrequency(image.GetFrequencyBytes(kChannel, spec.side)).value_or(0));
    case FieldKind::Tone:
        return ToneToIndex(image, kChannel, spec.side);
    case FieldKind::Option:
        return image.ChannelOption(kChannel, spec.field);
    }
    return -1;
}

// The bits in which two images differ lie inside `bits`.
void ExpectOnlyBitsDiffer(const MemoryImage& a, const MemoryImage& b, const FieldBits& bits) {
    for (std::size_t i = 0; i < MemoryImage::kSize; ++i) {
        const bool inside = i >= bits.offset && i < bits.offset + bits.size;
        const std::uint8_t differ = a.Raw()[i] ^ b.Raw()[i];
        EXPECT_EQ(differ & ~(inside ? bits.mask : 0) & 0xFF, 0) << "byte " << i;
    }
}

TEST(FieldTableTest, EveryChannelFieldRoundTripsThroughAccessorsListAndComparison) {
    const MemoryImage base = Base();
    for (const ChannelFieldSpec& spec : kChannelFieldTable) {
        if (spec.kind == FieldKind::Option) {
            ASSERT_EQ(spec.csv.words.size(), spec.optionKeys.size()) << spec.column;
            EXPECT_EQ(Base().ChannelOption(kChannel, spec.field), spec.fresh) << spec.column;
        }
        for (int value : ValuesOf(spec)) {
            SCOPED_TRACE(testing::Message() << "column " << spec.column << " value " << value);
            MemoryImage changed = base;
            Store(changed, spec, value);
            EXPECT_EQ(Read(changed, spec), value);
            const FieldBits bits = MemoryImage::ChannelFieldBits(kChannel, spec.field);
            ExpectOnlyBitsDiffer(base, changed, bits);

            const auto differences = CompareImages(base, changed);
            if (Read(base, spec) == value) {
                EXPECT_TRUE(differences.empty());
            } else {
                ASSERT_EQ(differences.size(), 1u);
                EXPECT_EQ(differences[0].kind, ImageDifference::Kind::Channel);
                EXPECT_EQ(differences[0].channel, kChannel);
                EXPECT_EQ(differences[0].channelField, spec.field);
                EXPECT_EQ(differences[0].bits, bits);
            }

            MemoryImage imported = base;
            const CsvChannelList list =
                ImportChannelsCsv(ExportChannelsCsv(changed), imported, k400To480);
            EXPECT_TRUE(list.refused.empty());
            EXPECT_EQ(imported, changed);
        }
    }
}

TEST(FieldTableTest, EverySettingRoundTripsThroughAccessorsAndComparison) {
    MemoryImage base;
    base.ApplyDefaults();
    for (const SettingFieldSpec& spec : kSettingFieldTable) {
        EXPECT_EQ(base.Setting(spec.field), spec.fresh);
        for (int value = 0; value < spec.count; ++value) {
            SCOPED_TRACE(testing::Message() << "offset " << spec.offset << " value " << value);
            MemoryImage changed = base;
            changed.SetSetting(spec.field, value);
            EXPECT_EQ(changed.Setting(spec.field), value);
            const FieldBits bits = MemoryImage::SettingFieldBits(spec.field);
            ExpectOnlyBitsDiffer(base, changed, bits);
            const auto differences = CompareImages(base, changed);
            if (value == spec.fresh) {
                EXPECT_TRUE(differences.empty());
            } else {
                ASSERT_EQ(differences.size(), 1u);
                EXPECT_EQ(differences[0].kind, ImageDifference::Kind::Setting);
                EXPECT_EQ(differences[0].settingField, spec.field);
            }
        }
        // A byte the radio does not know reads as the fallback (a switch
        // knows both of its values).
        if (!IsSingleBit(spec.mask)) {
            MemoryImage unknown = base;
            unknown.SetSetting(spec.field, spec.count);
            EXPECT_EQ(unknown.Setting(spec.field), spec.fallback);
        }
    }
}

} // namespace
} // namespace qx418
