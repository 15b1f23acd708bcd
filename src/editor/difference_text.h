#pragma once

#include "radio/image_diff.h"
#include "radio/memory_image.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace qx418 {

class LanguageTable;

// One difference between two images as people read it, in the active
// language and with the texts the main window shows:
// "Channel 3 RX Freq: 430.00000 -> 431.00000".
struct DifferenceLine {
    std::string name;   // what differs: "Channel 3 RX Freq"
    std::string before; // its text in the first image
    std::string after;  // its text in the second image

    std::string Text() const { return name + ": " + before + " -> " + after; }
    bool operator==(const DifferenceLine&) const = default;
};

// Turns the differences of two images into lines. Channel fields read as in
// the channel table (but an empty channel still shows what it stores),
// settings as in the settings panel, the band by its name from setting.ini,
// calibration items as numbers and the firmware's bytes in hexadecimal. When
// two stored values read the same (a busy lockout stored as 3 reads as off,
// like 0), the stored bits follow the text in brackets so the line still
// shows what differs.
class DifferenceText {
public:
    DifferenceText(const LanguageTable& language, std::filesystem::path settings);

    DifferenceLine Describe(const ImageDifference& difference, const MemoryImage& before,
                            const MemoryImage& after) const;

    // Every difference of the two images, in the order of CompareImages.
    std::vector<DifferenceLine> Compare(const MemoryImage& before, const MemoryImage& after) const;

private:
    std::string Name(const ImageDifference& difference) const;
    std::string Value(const ImageDifference& difference, const MemoryImage& image) const;
    std::string ChannelValue(ChannelField field, int n, const MemoryImage& image) const;
    std::string SettingValue(SettingField field, const MemoryImage& image) const;
    std::string BandValue(const MemoryImage& image) const;
    std::string Listed(const std::vector<std::string>& items, int index) const;

    const LanguageTable& language_;
    std::filesystem::path settings_;
    // Texts looked up once per comparison rather than once per line.
    std::vector<std::string> headings_;
    std::vector<std::string> calibrationNames_;
    std::vector<std::vector<std::string>> settingItems_; // by SettingField
    std::string off_, empty_;
};

} // namespace qx418
