#pragma once

#include "radio/field_table.h"
#include "radio/memory_image.h"

#include <cstdint>
#include <optional>

namespace qx418 {

// Everything the program knows about one channel, decoded: what a channel
// list exchanged with other programs carries and what a copied channel
// takes along. The options start as a fresh image's channel has them.
struct ChannelValues {
    std::optional<std::uint32_t> rx; // 10 Hz units; nothing for an empty channel
    std::optional<std::uint32_t> tx; // nothing for a receive-only channel
    int rxTone = 0;                  // tone index, 0 none
    int txTone = 0;
    int busyLock = SpecOf(ChannelField::BusyLock).fresh; // 0 off, 1 carrier, 2 QT/DQT
    int optionA = SpecOf(ChannelField::OptionA).fresh;   // stored bits: 0 shows as yes
    int bandwidth = SpecOf(ChannelField::Bandwidth).fresh;
    int txPower = SpecOf(ChannelField::TxPower).fresh;
    int optionB = SpecOf(ChannelField::OptionB).fresh;
    int scanAdd = SpecOf(ChannelField::ScanAdd).fresh;

    // The value of an option (FieldKind::Option) by its field.
    int& Option(ChannelField field);
    int Option(ChannelField field) const;

    bool operator==(const ChannelValues&) const = default;
};

ChannelValues ReadChannelValues(const MemoryImage& image, int channel);

// Stores every field as given (no band check, no raster): the caller has
// decided the values. Bits the program does not know keep their values.
void WriteChannelValues(MemoryImage& image, int channel, const ChannelValues& values);

// Stores the options alone.
void WriteChannelOptions(MemoryImage& image, int channel, const ChannelValues& values);

} // namespace qx418
