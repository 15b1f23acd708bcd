/*
 * Tests CompareImages, which splits the byte differences between two images into named channel
 * fields, named settings and runs of unnamed bytes. It also tests FirstDifferentBlock, which
 * reports the lowest differing block. The SetByte helper changes a single byte by reading its
 * whole block, editing it and writing the block back.
 */
#include "radio/image_diff.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using Kind = ImageDifference::Kind;

// 0x3FF lands in block 63 and 0x050 in block 5, consistent with 16-byte blocks.
void SetByte(MemoryImage& image, std::size_t offset, std::uint8_t value) {
    auto block = image.GetBlock(static_cast<int>(offset / MemoryImage::kBlockSize));
    block[offset % MemoryImage::kBlockSize] = value;
    image.SetBlock(static_cast<int>(offset / MemoryImage::kBlockSize), block);
}

TEST(ImageDiffTest, EveryFieldOwnsItsBitsAndNothingElse) {
    // Over a blank image, a field set alone is that field's difference only.
    const MemoryImage blank;
    for (int n : {1, 16}) {
        for (ChannelField field : AllChannelFields()) {
            MemoryImage changed = blank;
            const FieldBits bits = MemoryImage::ChannelFieldBits(n, field);
            // On the all-0xFF blank image this clears exactly the field's bits in its first byte,
            // so no other field's bits move. Channels 1 and 16 cover both ends of the channel
            // table.
            SetByte(changed, bits.offset, static_cast<std::uint8_t>(0xFF & ~bits.mask));
            const auto differences = CompareImages(blank, changed);
            ASSERT_EQ(differences.size(), 1u);
            EXPECT_EQ(differences[0].kind, Kind::Channel);
            EXPECT_EQ(differences[0].channel, n);
            EXPECT_EQ(differences[0].channelField, field);
        }
    }
    for (SettingField field : AllSettingFields()) {
        MemoryImage changed = blank;
        const FieldBits bits = MemoryImage::SettingFieldBits(field);
        SetByte(changed, bits.offset, static_cast<std::uint8_t>(0xFF & ~bits.mask));
        const auto differences = CompareImages(blank, changed);
        ASSERT_EQ(differences.size(), 1u);
        EXPECT_EQ(differences[0].kind, Kind::Setting);
        EXPECT_EQ(differences[0].settingField, field);
    }
}

TEST(ImageDiffTest, FirmwareBytesGoInRunsThatStayInsideABlock) {
    const MemoryImage blank;
    MemoryImage changed = blank;
    // 0x11C to 0x123 cross the block boundary at 0x120, so they come back as two runs of four.
    // 0x3EF stands alone as a one-byte run.
    for (std::size_t offset = 0x11C; offset < 0x124; ++offset)
        SetByte(changed, offset, 0);
    SetByte(changed, 0x3EF, 0);
    const auto differences = CompareImages(blank, changed);
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_EQ(differences[0].bits, (FieldBits{0x11C, 4, 0xFF}));
    EXPECT_EQ(differences[1].bits, (FieldBits{0x120, 4, 0xFF}));
    EXPECT_EQ(differences[2].bits, (FieldBits{0x3EF, 1, 0xFF}));
    for (const auto& difference : differences)
        EXPECT_EQ(difference.kind, Kind::Bytes);
}

TEST(ImageDiffTest, AFlagByteSplitsIntoItsFieldsAndTheFirmwaresBits) {
    MemoryImage before;
    MemoryImage after;
    // Channel 1's flags: bandwidth (bit 3) and the firmware's bit 7 differ.
    SetByte(after, 0x01C, 0x77);
    const auto differences = CompareImages(before, after);
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].channelField, ChannelField::Bandwidth);
    EXPECT_EQ(differences[1].kind, Kind::Bytes);
    EXPECT_EQ(differences[1].bits.offset, 0x01Cu);
}

TEST(ImageDiffTest, FirstDifferentBlockNamesTheLowestBlock) {
    MemoryImage a;
    MemoryImage b;
    EXPECT_EQ(FirstDifferentBlock(a, b), std::nullopt);
    SetByte(b, 0x3FF, 0);
    // Only block 63 differs at first. After the second write, block 5 is the lowest, whichever
    // image is passed first.
    EXPECT_EQ(FirstDifferentBlock(a, b), 63);
    SetByte(b, 0x050, 0);
    EXPECT_EQ(FirstDifferentBlock(a, b), 5);
    EXPECT_EQ(FirstDifferentBlock(b, a), 5);
}

} // namespace
} // namespace qx418
