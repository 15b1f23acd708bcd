#pragma once

#include "radio/band_limits.h"
#include "radio/channel_values.h"
#include "radio/memory_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

// The rules by which a frequency typed into a channel (or pasted into it)
// becomes stored bytes, shared by every way of entering one so they cannot
// drift apart: out-of-band values go to the nearer band edge, values land on
// the channel raster, an emptied receive frequency empties the channel, and
// the first receive frequency of an empty channel is also its transmit
// frequency.

// What the rules did to a value, so the user can be told: nothing is
// changed silently.
struct FrequencyCorrection {
    enum class Kind { None, Clamped, Snapped };
    Kind kind = Kind::None;
    std::uint64_t given = 0;  // the value as entered, 10 Hz units
    std::uint32_t stored = 0; // what the channel holds now
};

struct FrequencyCommit {
    // The value differs from the one stored before: one the user kept as it
    // stood is no change, even where the rules store it again (back on the
    // raster).
    bool changed = false;
    FrequencyCorrection correction;
};

// Stores `value` (10 Hz units) as the receive or transmit frequency of
// channel n and applies the rules above; nothing clears the field.
FrequencyCommit CommitFrequencyValue(MemoryImage& image, const BandLimits& limits, int channel,
                                     Side side, std::optional<std::uint64_t> value);

// The same for a typed text: the empty text clears the field, any other is
// read through the frequency filter (a decimal comma counts as the point).
FrequencyCommit CommitFrequency(MemoryImage& image, const BandLimits& limits, int channel,
                                Side side, std::string_view text);

// A whole channel entered at once (a pasted channel): its frequencies go
// through the rules above, its tones and options are stored as given. A
// value without a receive frequency empties the channel. Returns the
// corrections made to the frequencies.
std::vector<FrequencyCorrection> CommitChannel(MemoryImage& image, const BandLimits& limits,
                                               int channel, const ChannelValues& values);

// The fields of an emptied channel: both frequencies and tones empty, the
// options of a fresh image. Bits the program does not know keep their values.
void ClearChannel(MemoryImage& image, int channel);

// "448.00000": a value in 10 Hz units as the channel table shows it, also
// for values too large for the radio.
std::string FormatFrequencyValue(std::uint64_t value);

} // namespace qx418
