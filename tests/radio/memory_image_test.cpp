/*
 * Tests MemoryImage, whose 1024 bytes form 64 blocks of 16. Channel n's record is block n, with
 * frequency bytes, tone bytes and two flag bytes at record offsets 12 and 13. The settings sit at
 * 0x3C0 to 0x3C6 and the calibration items at 0x3E0 to 0x3EE. The tests pin down ApplyDefaults'
 * bytes over an erased image, each flag's own bit, and the fallback a setting reads when its
 * stored byte is out of range. They also check that bad channel, item and block numbers are
 * refused, and that bytes no accessor names survive the defaults.
 */
#include "radio/codecs.h"
#include "radio/memory_image.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qx418 {
namespace {

// Defaults applied over an erased image, the state a new document starts from.
MemoryImage FreshImage() {
    MemoryImage image; // erased: all 0xFF
    image.ApplyDefaults();
    return image;
}

// Every byte is 0xFF except the one under test, loaded through CopyIn so no accessor has touched
// the image.
MemoryImage WithByte(std::size_t offset, std::uint8_t value) {
    MemoryImage::Bytes bytes;
    bytes.fill(0xFF);
    bytes[offset] = value;
    MemoryImage image;
    image.CopyIn(bytes);
    return image;
}

TEST(MemoryImageTest, DefaultsOverAnErasedImageGiveTheFactoryBytes) {
    MemoryImage::Bytes expected;
    expected.fill(0xFF);
    // Only the five letters are copied with no terminator, so byte 5 keeps its 0xFF.
    const char ident[] = "QX418";
    for (int i = 0; i < 5; ++i) {
        expected[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(ident[i]);
    }
    for (std::size_t n = 1; n <= 16; ++n) {
        // Offset 16n+12 is channel n's first flag byte. 0xFC clears the two busy-lock bits and
        // leaves bits 2 to 7 set.
        expected[16 * n + 12] = 0xFC; // busy lock off, options, wide, high, scan
    }
    // The settings bytes from 0x3C0 on; the flag byte 0x10 sets only bit 4, the battery-save bit.
    const std::uint8_t settings[] = {0x10, 0x00, 0x03, 0x00, 0x14, 0x02, 0x00};
    for (std::size_t i = 0; i < sizeof settings; ++i) {
        expected[0x3C0 + i] = settings[i];
    }

    const MemoryImage image = FreshImage();
    for (std::size_t i = 0; i < MemoryImage::kSize; ++i) {
        EXPECT_EQ(image.Raw()[i], expected[i]) << "offset 0x" << std::hex << i;
    }
    EXPECT_EQ(image.ModelIdent(), "QX418");
}

TEST(MemoryImageTest, DefaultsReadBackThroughTheAccessors) {
    const MemoryImage image = FreshImage();
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(image.BusyLock(n), 0);
        EXPECT_EQ(image.ChannelOptionA(n), 1);
        EXPECT_EQ(image.Bandwidth(n), 1);
        EXPECT_EQ(image.TxPower(n), 1);
        EXPECT_EQ(image.ChannelOptionB(n), 1);
        EXPECT_EQ(image.ScanAdd(n), 1);
        EXPECT_TRUE(IsChannelEmpty(image, n));
        EXPECT_EQ(ToneToIndex(image, n, Side::Rx), 0);
    }
    EXPECT_EQ(image.BatterySave(), 1);
    EXPECT_EQ(image.Channel16Scan(), 0);
    EXPECT_EQ(image.ScanMode(), 0);
    EXPECT_EQ(image.SquelchLevel(), 3);
    // The stored 0x14 is 20, and the delay index is the stored byte less 3, giving 17.
    EXPECT_EQ(image.VoxDelay(), 17); // 2.0 s
    EXPECT_EQ(image.TransmitTimeLimit(), 2);
    EXPECT_EQ(image.PriorityChannel(), 0);
    for (int item = 0; item < MemoryImage::kCalibrationItemCount; ++item) {
        // Erased calibration bytes are 0xFF and read 255, except items 9 to 11, which are capped
        // at 127.
        EXPECT_EQ(image.CalibrationItem(item), item >= 9 && item <= 11 ? 127 : 255);
    }
}

// A channel entered through the table: 446.00625 MHz both ways, 67.0 / D023N,
// busy lock carrier, option A yes, wide, low power, option B yes, scan yes.
TEST(MemoryImageTest, WorkedChannelExampleGivesTheRadioBytes) {
    MemoryImage image = FreshImage();
    // In 10 Hz units the frequency is 44600625. It is stored as decimal digit pairs, lowest pair
    // first: 0x25 0x06 0x60 0x44. The transmit side is set from the text the receive side reads
    // back.
    TextToFrequency("446.00625", image, 1, Side::Rx);
    TextToFrequency(FrequencyToText(image, 1, Side::Rx), image, 1, Side::Tx);
    IndexToTone(image, 1, Side::Rx, 1);
    IndexToTone(image, 1, Side::Tx, 53);
    image.SetBusyLock(1, 1);
    image.SetChannelOptionA(1, 0);
    image.SetBandwidth(1, 1);
    image.SetTxPower(1, 0);
    image.SetChannelOptionB(1, 0);
    image.SetScanAdd(1, 1);

    // Flag byte 0xE9 traces as: bits 0-1 hold busy lock 1, bit 2 clear, bit 3 wide, bit 4 clear
    // for low power, bit 6 scan. Bits 5 and 7 are kept from 0xFC. The next byte's 0xDF is 0xFF
    // with option B's bit 5 cleared.
    const std::uint8_t expected[16] = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                                       0x00, 0xF8, 0x00, 0xF9, 0xE9, 0xDF, 0xFF, 0xFF};
    const MemoryImage::Block record = image.GetBlock(1);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(record[i], expected[i]) << "record byte " << i;
    }
    EXPECT_EQ(image.GetBlock(2), FreshImage().GetBlock(2)) << "channel 2 untouched";
}

// One flag's setter and getter, with the byte and mask where that flag lives for channel 1 or
// among the settings.
struct FlagCase {
    const char* name;
    std::size_t offset; // of channel 1's flag byte, or of the settings byte
    std::uint8_t mask;
    std::function<void(MemoryImage&, int)> set;
    std::function<int(const MemoryImage&)> get;
};

// Every flag write is read-mask-or-store: only the flag's own bits change,
// whatever the firmware keeps in the rest of the byte.
TEST(MemoryImageTest, FlagWritesChangeOnlyTheirOwnBits) {
    const std::vector<FlagCase> cases = {
        {"ChannelOptionA", 0x1C, 0x04, [](MemoryImage& m, int v) { m.SetChannelOptionA(1, v); },
         [](const MemoryImage& m) { return m.ChannelOptionA(1); }},
        {"Bandwidth", 0x1C, 0x08, [](MemoryImage& m, int v) { m.SetBandwidth(1, v); },
         [](const MemoryImage& m) { return m.Bandwidth(1); }},
        {"TxPower", 0x1C, 0x10, [](MemoryImage& m, int v) { m.SetTxPower(1, v); },
         [](const MemoryImage& m) { return m.TxPower(1); }},
        {"ScanAdd", 0x1C, 0x40, [](MemoryImage& m, int v) { m.SetScanAdd(1, v); },
         [](const MemoryImage& m) { return m.ScanAdd(1); }},
        {"ChannelOptionB", 0x1D, 0x20, [](MemoryImage& m, int v) { m.SetChannelOptionB(1, v); },
         [](const MemoryImage& m) { return m.ChannelOptionB(1); }},
        {"Channel16Scan", 0x3C0, 0x04, [](MemoryImage& m, int v) { m.SetChannel16Scan(v); },
         [](const MemoryImage& m) { return m.Channel16Scan(); }},
        {"ScanMode", 0x3C0, 0x08, [](MemoryImage& m, int v) { m.SetScanMode(v); },
         [](const MemoryImage& m) { return m.ScanMode(); }},
        {"BatterySave", 0x3C0, 0x10, [](MemoryImage& m, int v) { m.SetBatterySave(v); },
         [](const MemoryImage& m) { return m.BatterySave(); }},
        {"Bluetooth", 0x3C0, 0x20, [](MemoryImage& m, int v) { m.SetBluetooth(v); },
         [](const MemoryImage& m) { return m.Bluetooth(); }},
        {"WiredClone", 0x3C0, 0x40, [](MemoryImage& m, int v) { m.SetWiredClone(v); },
         [](const MemoryImage& m) { return m.WiredClone(); }},
        {"ManualAdjustMode", 0x3C0, 0x80, [](MemoryImage& m, int v) { m.SetManualAdjustMode(v); },
         [](const MemoryImage& m) { return m.ManualAdjustMode(); }},
    };
    for (const FlagCase& c : cases) {
        // Starting bytes of all clear, all set and a mixed pattern show that the other bits pass
        // through both writes unchanged.
        for (std::uint8_t start : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x5A}}) {
            MemoryImage image = WithByte(c.offset, start);
            const auto others = static_cast<std::uint8_t>(start & ~c.mask);

            c.set(image, 5); // any non-zero value stores 1
            // Setting ORs the mask into the untouched bits; clearing then removes just the mask.
            EXPECT_EQ(image.Raw()[c.offset], others | c.mask) << c.name;
            EXPECT_EQ(c.get(image), 1) << c.name;

            c.set(image, 0);
            EXPECT_EQ(image.Raw()[c.offset], others) << c.name;
            EXPECT_EQ(c.get(image), 0) << c.name;
        }
    }
}

TEST(MemoryImageTest, BusyLockThreeReadsOffAndOffClearsBothBits) {
    // Busy lock uses bits 0-1, and the value 3 reads as 0. Writing 2 replaces the low two bits:
    // 0xA7 & ~3 is 0xA4, OR 2 gives 0xA6.
    MemoryImage image = WithByte(0x1C, 0xA7); // bits 0-1 = 3
    EXPECT_EQ(image.BusyLock(1), 0);
    image.SetBusyLock(1, 2);
    EXPECT_EQ(image.Raw()[0x1C], 0xA6);
    EXPECT_EQ(image.BusyLock(1), 2);
    image.SetBusyLock(1, 0);
    // Writing 0 clears both low bits, leaving 0xA4.
    EXPECT_EQ(image.Raw()[0x1C], 0xA4);
}

struct SettingReadCase {
    std::size_t offset;
    std::uint8_t stored;
    int reads;
};

TEST(MemoryImageTest, OutOfRangeSettingsReadAsTheirFallback) {
    // Each case is offset, stored byte and expected value. Voice prompt takes 0 to 2, squelch and
    // VOX level 0 to 9, time limit 0 to 6 and priority channel 0 to 16; anything else reads 0. VOX
    // delay stores index plus 3, so 3 reads 0, 20 reads 17 and 30 reads 27, while 2 and 0x1F fall
    // back to 27.
    const std::vector<SettingReadCase> cases = {
        {0x3C1, 2, 2},   {0x3C1, 3, 0},     {0x3C1, 0xFF, 0},                // voice prompt
        {0x3C2, 9, 9},   {0x3C2, 10, 0},                                     // squelch level
        {0x3C3, 9, 9},   {0x3C3, 10, 0},                                     // VOX level
        {0x3C4, 3, 0},   {0x3C4, 30, 27},   {0x3C4, 20, 17},                 // VOX delay list index
        {0x3C4, 2, 27},  {0x3C4, 0x1F, 27}, {0x3C5, 6, 6},    {0x3C5, 7, 0}, // time limit
        {0x3C6, 16, 16}, {0x3C6, 17, 0},                                     // priority channel
    };
    for (const SettingReadCase& c : cases) {
        const MemoryImage image = WithByte(c.offset, c.stored);
        int got = -1;
        switch (c.offset) {
        case 0x3C1:
            got = image.VoicePrompt();
            break;
        case 0x3C2:
            got = image.SquelchLevel();
            break;
        case 0x3C3:
            got = image.VoxLevel();
            break;
        case 0x3C4:
            got = image.VoxDelay();
            break;
        case 0x3C5:
            got = image.TransmitTimeLimit();
            break;
        case 0x3C6:
            got = image.PriorityChannel();
            break;
        }
        EXPECT_EQ(got, c.reads) << "offset 0x" << std::hex << c.offset << " stored " << std::dec
                                << int{c.stored};
    }
}

TEST(MemoryImageTest, SettingSettersStoreTheByte) {
    MemoryImage image;
    // The VOX delay setter adds 3, the inverse of the reader: index 0 stores 3 and index 27 stores
    // 30.
    image.SetVoxDelay(0);
    EXPECT_EQ(image.Raw()[0x3C4], 0x03);
    image.SetVoxDelay(27);
    EXPECT_EQ(image.Raw()[0x3C4], 30);
    image.SetVoicePrompt(2);
    image.SetSquelchLevel(9);
    image.SetVoxLevel(4);
    image.SetTransmitTimeLimit(6);
    image.SetPriorityChannel(16);
    EXPECT_EQ(image.Raw()[0x3C1], 2);
    EXPECT_EQ(image.Raw()[0x3C2], 9);
    EXPECT_EQ(image.Raw()[0x3C3], 4);
    EXPECT_EQ(image.Raw()[0x3C5], 6);
    EXPECT_EQ(image.Raw()[0x3C6], 16);
    // Each setting setter writes only its own byte, so the flag byte at 0x3C0 keeps its erased
    // 0xFF.
    EXPECT_EQ(image.Raw()[0x3C0], 0xFF) << "flags untouched";
}

TEST(MemoryImageTest, SquelchCalibrationItemsClampAt127) {
    // Items 9 to 11 are capped at 127, so 0x80 and 0xC3 both read 127 while 0x7E passes through.
    // Items 0 and 12 are not capped and read 128.
    EXPECT_EQ(WithByte(0x3E9, 0x80).CalibrationItem(9), 127);
    EXPECT_EQ(WithByte(0x3EB, 0xC3).CalibrationItem(11), 127);
    EXPECT_EQ(WithByte(0x3EA, 0x7E).CalibrationItem(10), 0x7E);
    EXPECT_EQ(WithByte(0x3E0, 0x80).CalibrationItem(0), 128);
    EXPECT_EQ(WithByte(0x3EC, 0x80).CalibrationItem(12), 128);

    MemoryImage image;
    for (int item = 0; item < MemoryImage::kCalibrationItemCount; ++item) {
        // Item k is byte k of the calibration block, so storing k+1 gives the bytes 1 to 15.
        image.SetCalibrationItem(item, item + 1);
    }
    const MemoryImage::Block block = image.GetBlock(MemoryImage::kCalibrationBlockIndex);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(block[i], i + 1);
    }
    EXPECT_EQ(block[15], 0xFF) << "0x3EF is the firmware's";
}

// Channels run 1 to 16, calibration items 0 to 14 and blocks 0 to 63. Each bad number throws
// before any byte changes, which the final comparison with a new image confirms.
TEST(MemoryImageTest, InvalidNumbersAreRefusedInsteadOfHittingAnotherField) {
    MemoryImage image;
    EXPECT_THROW(image.SetScanAdd(0, 1), std::out_of_range); // would be the header
    EXPECT_THROW(image.BusyLock(17), std::out_of_range);
    EXPECT_THROW(image.SetFrequencyBytes(17, Side::Tx, {}), std::out_of_range);
    EXPECT_THROW(image.CalibrationItem(15), std::out_of_range);
    EXPECT_THROW(image.SetCalibrationItem(-1, 0), std::out_of_range);
    EXPECT_THROW(image.GetBlock(64), std::out_of_range);
    EXPECT_EQ(image, MemoryImage()) << "nothing written";

    // Channel 16's record starts at 0x100. Its transmit frequency bytes are at +4 to +7 and its
    // transmit tone bytes at +10 and +11.
    image.SetFrequencyBytes(16, Side::Tx, {1, 2, 3, 4});
    EXPECT_EQ(image.Raw()[0x104], 1);
    EXPECT_EQ(image.Raw()[0x107], 4);
    image.SetToneBytes(16, Side::Tx, 0x12, 0xF9);
    EXPECT_EQ(image.Raw()[0x10A], 0x12);
    EXPECT_EQ(image.Raw()[0x10B], 0xF9);
}

TEST(MemoryImageTest, ScanGroupNeedsTwoScannedChannelsWithFrequencies) {
    MemoryImage image = FreshImage();
    image.SetChannel16Scan(1);
    // Only channel 3 gets a receive frequency, though the fresh defaults put every channel in the
    // scan list.
    TextToFrequency("435", image, 3, Side::Rx);
    // Channels without a receive frequency do not count although they are
    // all in the scan list. Asking changes nothing; the correction clears the
    // switch.
    EXPECT_FALSE(image.HasScanGroup());
    EXPECT_EQ(image.Channel16Scan(), 1);
    image.ClearChannel16ScanWithoutScanGroup();
    EXPECT_EQ(image.Channel16Scan(), 0);

    TextToFrequency("436", image, 7, Side::Rx);
    // Channel 7 now has a frequency but is out of the scan list, so still only one channel counts.
    image.SetScanAdd(7, 0);
    image.SetChannel16Scan(1);
    EXPECT_FALSE(image.HasScanGroup());
    image.ClearChannel16ScanWithoutScanGroup();
    EXPECT_EQ(image.Channel16Scan(), 0);

    image.SetScanAdd(7, 1);
    image.SetChannel16Scan(1);
    // Two channels with receive frequencies and scan on make a group, so the correction leaves the
    // switch set.
    EXPECT_TRUE(image.HasScanGroup());
    image.ClearChannel16ScanWithoutScanGroup();
    EXPECT_EQ(image.Channel16Scan(), 1);
}

TEST(MemoryImageTest, WholeImageAndBlocksCopyByteForByte) {
    MemoryImage::Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A changing pattern, so a byte copied to the wrong place shows up as a mismatch.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    MemoryImage image;
    image.CopyIn(bytes);
    MemoryImage::Bytes out{};
    image.CopyOut(out);
    EXPECT_EQ(out, bytes);

    MemoryImage rebuilt;
    // Copying all 64 blocks one by one rebuilds the whole image; the last block's last byte is
    // byte 1023.
    for (int k = 0; k < MemoryImage::kBlockCount; ++k) {
        rebuilt.SetBlock(k, image.GetBlock(k));
    }
    EXPECT_EQ(rebuilt, image);
    EXPECT_EQ(image.GetBlock(63)[15], bytes[1023]);
}

TEST(MemoryImageTest, DefaultsLeaveTheFirmwareRegionsAlone) {
    MemoryImage::Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i ^ 0xA5);
    }
    MemoryImage image;
    image.CopyIn(bytes);
    image.ApplyDefaults();
    // 0x110 to 0x3BF lies past channel 16's record and before the settings.
    for (std::size_t i = 0x110; i < 0x3C0; ++i) {
        ASSERT_EQ(image.Raw()[i], bytes[i]) << i;
    }
    // Everything from 0x3C7, past the last setting and including the calibration block, keeps its
    // loaded bytes.
    for (std::size_t i = 0x3C7; i < 0x400; ++i) {
        ASSERT_EQ(image.Raw()[i], bytes[i]) << i;
    }
    // Header bytes that ApplyDefaults must leave as loaded.
    for (std::size_t i : {0x006u, 0x007u, 0x008u, 0x00Bu, 0x00Cu, 0x00Fu}) {
        EXPECT_EQ(image.Raw()[i], bytes[i]) << i;
    }
    // The unnamed bits of the channel flags survive.
    EXPECT_EQ(image.Raw()[0x1C] & 0xA0, bytes[0x1C] & 0xA0);
    // In byte 0x1D only bit 5, option B, is a named flag, so every other bit must survive.
    EXPECT_EQ(image.Raw()[0x1D] & ~0x20 & 0xFF, bytes[0x1D] & ~0x20 & 0xFF);
}

} // namespace
} // namespace qx418
