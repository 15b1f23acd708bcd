// The comparison of two images as the user reads it, with the shipped
// English texts and frequency ranges: images that differ in one field each
// give one line each.

#include "editor/difference_text.h"
#include "radio/codecs.h"
#include "radio/frequency_ranges.h"
#include "text/language_table.h"

#include <functional>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;

// The shipped settings file holds the frequency ranges that both SelectBand and DifferenceText
// read.
const fs::path kSettings = fs::path(QX418_DIST_DIR) / "setting.ini";

struct DifferenceTextTest : ::testing::Test {
    LanguageTable language{fs::path(QX418_DIST_DIR) / "english.lang"};
    DifferenceText text{language, kSettings};
    MemoryImage base;

    // A new document's image (400-480 MHz) with channel 3 on 430 MHz simplex.
    DifferenceTextTest() {
        // Range 2 of the settings file is the range a new document uses.
        SelectBand(base, 2, kSettings);
        TextToFrequency("430", base, 3, Side::Rx);
        TextToFrequency("430", base, 3, Side::Tx);
    }

    // Reduces each DifferenceLine to its display text so a test can compare plain strings.
    std::vector<std::string> Lines(const MemoryImage& after) const {
        std::vector<std::string> lines;
        for (const DifferenceLine& line : text.Compare(base, after))
            lines.push_back(line.Text());
        return lines;
    }
};

// One expected line, paired with the change to the image that should produce it.
struct Case {
    const char* expected;
    std::function<void(MemoryImage&)> change;
};

TEST_F(DifferenceTextTest, EachFieldChangedAloneGivesOneLine) {
    const Case cases[] = {
        {"Model: QX418 -> QX417",
         [](MemoryImage& m) {
             // A block is 16 bytes, so block n starts at address 16 * n; offset 4 of block 0
             // changes the model name.
             auto block = m.GetBlock(0);
             block[4] = '7';
             m.SetBlock(0, block);
         }},
        {"Frequency Range: 400-480MHz -> 136-174MHz",
         [](MemoryImage& m) { m.SetBandCode(DecodeBandCode("60134017")); }},
        {"Frequency Range: 400-480MHz -> 12 34 56 78",
         [](MemoryImage& m) {
             // Band bytes that match no range in the settings file are shown as hex.
             m.SetBandCode({0x12, 0x34, 0x56, 0x78});
         }},
        {"Channel 3 RX Freq: 430.00000 -> 431.00000",
         [](MemoryImage& m) { TextToFrequency("431", m, 3, Side::Rx); }},
        {"Channel 3 TX Freq: 430.00000 -> (empty)",
         [](MemoryImage& m) { TextToFrequency("", m, 3, Side::Tx); }},
        {"Channel 5 RX Freq: (empty) -> 446.00625",
         [](MemoryImage& m) { TextToFrequency("446.00625", m, 5, Side::Rx); }},
        {"Channel 3 RX Tone: OFF -> 67.0", [](MemoryImage& m) { IndexToTone(m, 3, Side::Rx, 1); }},
        {"Channel 3 TX Tone: OFF -> D023N",
         [](MemoryImage& m) { IndexToTone(m, 3, Side::Tx, 53); }},
        // An empty channel still shows what it stores.
        {"Channel 16 RX Tone: OFF -> D526I",
         [](MemoryImage& m) { IndexToTone(m, 16, Side::Rx, 260); }},
        {"Channel 3 Busy Lock: OFF -> Carrier", [](MemoryImage& m) { m.SetBusyLock(3, 1); }},
        {"Channel 3 Option A: No -> Yes", [](MemoryImage& m) { m.SetChannelOptionA(3, 0); }},
        {"Channel 3 Bandwidth: Wide -> Narrow", [](MemoryImage& m) { m.SetBandwidth(3, 0); }},
        {"Channel 3 TX Power: High -> Low", [](MemoryImage& m) { m.SetTxPower(3, 0); }},
        {"Channel 3 Option B: No -> Yes", [](MemoryImage& m) { m.SetChannelOptionB(3, 0); }},
        {"Channel 3 Scan Add: Yes -> No", [](MemoryImage& m) { m.SetScanAdd(3, 0); }},
        // Two stored values that read alike show their bits.
        {"Channel 3 Busy Lock: OFF [00] -> OFF [03]", [](MemoryImage& m) { m.SetBusyLock(3, 3); }},
        {"Channel 3 RX Tone: OFF [FF FF] -> OFF [05 FA]",
         [](MemoryImage& m) { m.SetToneBytes(3, Side::Rx, 0x05, 0xFA); }},
        {"VOX Level: OFF -> 5", [](MemoryImage& m) { m.SetVoxLevel(5); }},
        {"VOX Delay [s]: 2.0 -> 0.5", [](MemoryImage& m) { m.SetVoxDelay(2); }},
        {"Channel 16 Scan: No -> Yes", [](MemoryImage& m) { m.SetChannel16Scan(1); }},
        {"Scan Mode: Carrier -> Time", [](MemoryImage& m) { m.SetScanMode(1); }},
        {"Priority Channel: OFF -> 3", [](MemoryImage& m) { m.SetPriorityChannel(3); }},
        {"Bluetooth: No -> Yes", [](MemoryImage& m) { m.SetBluetooth(1); }},
        {"Battery Save: Yes -> No", [](MemoryImage& m) { m.SetBatterySave(0); }},
        {"Wired Clone: No -> Yes", [](MemoryImage& m) { m.SetWiredClone(1); }},
        {"Squelch Level: 3 -> 9", [](MemoryImage& m) { m.SetSquelchLevel(9); }},
        {"TX Time Limit [s]: 60 -> 180", [](MemoryImage& m) { m.SetTransmitTimeLimit(6); }},
        {"Voice Prompt: Off -> English", [](MemoryImage& m) { m.SetVoicePrompt(2); }},
        {"Voice Prompt: Off [00] -> Off [07]", [](MemoryImage& m) { m.SetVoicePrompt(7); }},
        {"Manual Adjust Mode: No -> Yes", [](MemoryImage& m) { m.SetManualAdjustMode(1); }},
        {"Calibration TX Freq (Low): 255 -> 120",
         [](MemoryImage& m) { m.SetCalibrationItem(0, 120); }},
        {"Calibration VOX 9: 255 -> 0", [](MemoryImage& m) { m.SetCalibrationItem(14, 0); }},
        {"Calibration Squelch 3 (Mid): 127 [FF] -> 127 [80]",
         [](MemoryImage& m) { m.SetCalibrationItem(10, 0x80); }},
        {"Bytes 0x110: FF -> 00",
         [](MemoryImage& m) {
             // A byte with no field of its own is reported by its address: block 0x11, offset 0 is
             // 0x110.
             auto block = m.GetBlock(0x11);
             block[0] = 0x00;
             m.SetBlock(0x11, block);
         }},
        {"Bytes 0x3C7-0x3C9: FF FF FF -> 01 02 03",
         [](MemoryImage& m) {
             // Adjacent changed bytes 0x3C7, 0x3C8 and 0x3C9 are joined into one ranged line.
             auto block = m.GetBlock(0x3C);
             block[7] = 1;
             block[8] = 2;
             block[9] = 3;
             m.SetBlock(0x3C, block);
         }},
        // Bit 5 of channel 3's flags belongs to the firmware.
        {"Bytes 0x03C: FC -> DC",
         [](MemoryImage& m) {
             // Block 3 is channel 3's record, and offset 12 is its flag byte at 0x03C; clearing
             // bit 5 turns FC into DC.
             auto block = m.GetBlock(3);
             block[12] &= ~0x20;
             m.SetBlock(3, block);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case changes a fresh copy of the base image, so exactly one field differs.
        MemoryImage after = base;
        c.change(after);
        EXPECT_EQ(Lines(after), std::vector<std::string>{c.expected});
    }
}

TEST_F(DifferenceTextTest, EqualImagesHaveNoLines) {
    EXPECT_TRUE(Lines(base).empty());
}

TEST_F(DifferenceTextTest, LinesFollowTheOrderOfTheWindow) {
    MemoryImage after = base;
    after.SetSquelchLevel(1);
    TextToFrequency("431", after, 3, Side::Rx);
    // Calibration item 12 is the battery-detect value.
    after.SetCalibrationItem(12, 7);
    after.SetTxPower(1, 0);
    // The lines are sorted by channel number, then settings, then calibration, whatever order the
    // changes were made in.
    EXPECT_EQ(Lines(after), (std::vector<std::string>{
                                "Channel 1 TX Power: High -> Low",
                                "Channel 3 RX Freq: 430.00000 -> 431.00000",
                                "Squelch Level: 3 -> 1",
                                "Calibration Battery Detect: 255 -> 7",
                            }));
}

TEST_F(DifferenceTextTest, ChineseTextsComeFromTheChineseFile) {
    const LanguageTable chinese(fs::path(QX418_DIST_DIR) / "chinese.lang");
    const DifferenceText chineseText(chinese, kSettings);
    MemoryImage after = base;
    TextToFrequency("431", after, 3, Side::Rx);
    const auto lines = chineseText.Compare(base, after);
    ASSERT_EQ(lines.size(), 1u);
    // The line's name is built from the Chinese file's text, while the frequency values are the
    // same as in English.
    EXPECT_EQ(lines[0].name, "信道 3 " + *chinese.ChText(1));
    EXPECT_EQ(lines[0].before, "430.00000");
    EXPECT_EQ(lines[0].after, "431.00000");
}

} // namespace
} // namespace qx418
