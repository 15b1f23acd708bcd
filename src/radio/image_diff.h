#pragma once

#include "radio/memory_image.h"

#include <optional>
#include <span>
#include <vector>

namespace qx418 {

// One place where two images differ: a field the program knows, or a run of
// bytes that belong to the radio's firmware.
struct ImageDifference {
    enum class Kind { ModelIdent, BandCode, Channel, Setting, Calibration, Bytes };

    Kind kind = Kind::Bytes;
    int channel = 0; // Channel: 1..16
    ChannelField channelField = ChannelField::RxFrequency;
    SettingField settingField = SettingField::VoxLevel;
    int item = 0; // Calibration: 0..14
    // Where the difference lies. A run of firmware bytes never crosses a
    // block boundary, so each names one block of the transfer.
    FieldBits bits;

    bool operator==(const ImageDifference&) const = default;
};

// Every field of a channel record and every setting, in display order.
std::span<const ChannelField> AllChannelFields();
std::span<const SettingField> AllSettingFields();

// The differences between two images, field by field: the model ident, the
// band, each channel's fields (channel 1 first, in table order), the
// settings, the calibration items, then the firmware's bytes by offset. A
// field counts as different when any of its stored bits differ, even when
// both read the same (a busy lockout stored as 3 reads as off, like 0).
// Firmware bits that share a byte with a field (the unnamed flag bits) are
// listed with the firmware's bytes.
std::vector<ImageDifference> CompareImages(const MemoryImage& before, const MemoryImage& after);

// The first block (0..63) whose 16 bytes differ, or nothing when the images
// are equal.
std::optional<int> FirstDifferentBlock(const MemoryImage& a, const MemoryImage& b);

} // namespace qx418
