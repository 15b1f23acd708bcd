#pragma once

#include "radio/memory_image.h"

#include <cstdint>
#include <optional>

namespace qx418 {

// Everything the program knows about one channel, decoded: what a channel
// list exchanged with other programs carries and what a copied channel
// takes along. The values of a fresh image's channel are the defaults.
struct ChannelValues {
    std::optional<std::uint32_t> rx; // 10 Hz units; nothing for an empty channel
    std::optional<std::uint32_t> tx; // nothing for a receive-only channel
    int rxTone = 0;                  // tone index, 0 none
    int txTone = 0;
    int busyLock = 0; // 0 off, 1 carrier, 2 QT/DQT
    int optionA = 1;  // stored bits: 0 shows as yes
    int bandwidth = 1;
    int txPower = 1;
    int optionB = 1;
    int scanAdd = 1;

    bool operator==(const ChannelValues&) const = default;
};

ChannelValues ReadChannelValues(const MemoryImage& image, int channel);

// Stores every field as given (no band check, no raster): the caller has
// decided the values. Bits the program does not know keep their values.
void WriteChannelValues(MemoryImage& image, int channel, const ChannelValues& values);

} // namespace qx418
