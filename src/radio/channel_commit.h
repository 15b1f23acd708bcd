#pragma once

#include "radio/band_limits.h"
#include "radio/channel_values.h"
#include "radio/memory_image.h"

#include <cstdint>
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
    bool changed = false; // the text differed from the stored frequency's text
    FrequencyCorrection correction;
};

// Stores `text` as the receive or transmit frequency of channel n and
// applies the rules above. The empty text clears the field; a decimal comma
// counts as the point.
FrequencyCommit CommitFrequency(MemoryImage& image, const BandLimits& limits, int channel,
                                Side side, std::string text);

// A whole channel entered at once (a pasted channel): its frequencies go
// through the rules above, its tones and options are stored as given. A
// value without a receive frequency empties the channel. Returns the
// corrections made to the frequencies.
std::vector<FrequencyCorrection> CommitChannel(MemoryImage& image, const BandLimits& limits,
                                               int channel, const ChannelValues& values);

// The fields of an emptied channel: both frequencies and tones empty, the
// options of a fresh image. Bits the program does not know keep their values.
void ClearChannel(MemoryImage& image, int channel);

// The settings that hang on the scan list follow it once an edit that can
// change the list is committed: without two scanned channels the channel-16
// scan switch is cleared, and a priority channel the radio does not scan is
// switched off (a stored value above 16 names no channel and is left alone).
// Applied to the finished edit, not channel by channel, so a paste of
// several channels is judged by what it leaves.
void CommitScanRules(MemoryImage& image);

// Keeps the characters a frequency can be typed with: digits and the first
// decimal point or comma (kept as a point). Pasted text passes the same
// filter as typed text.
std::string FilterFrequencyText(std::string_view text);

// "448.00000": a value in 10 Hz units as the channel table shows it, also
// for values too large for the radio.
std::string FormatFrequencyValue(std::uint64_t value);

} // namespace qx418
