#pragma once

#include "radio/band_limits.h"
#include "radio/memory_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

// Conversions between what the radio stores and what the user sees or types.
//
// A frequency is an unsigned number of 10 Hz units with at most 8 digits
// (up to 999.99999 MHz), stored as 4 BCD bytes, least significant digit pair
// first: 435.25000 MHz is 00 50 52 43. A stored frequency whose last byte is
// above 0x99 is empty; the form written for "no frequency" is FF FF FF FF.

// Largest value that fits the 8 stored digits.
constexpr std::uint32_t kMaxFrequency = 99999999;
// The form written for "no frequency".
constexpr FrequencyBytes kNoFrequency{0xFF, 0xFF, 0xFF, 0xFF};

// --- Frequencies -----------------------------------------------------------

bool IsFrequencyEmpty(const FrequencyBytes& stored);

// The display text ("435.25000", "05.00000"), or "" for an empty frequency.
// Nibbles above 9, which only a foreign image can hold, print as a-f.
std::string FrequencyToText(const FrequencyBytes& stored);
std::string FrequencyToText(const MemoryImage& image, int channel, Side side);

// The typed text as a number of 10 Hz units, digits beyond the fifth decimal
// dropped ("435" -> 43500000, ".5" -> 50000, "435.123456" -> 43512345).
// Text of any length is accepted; a value too large for the radio saturates
// far above every band limit instead of wrapping.
std::uint64_t ParseFrequencyText(std::string_view text);

// The value on the channel raster: 6.25 kHz steps, or 5 kHz steps where they
// fit the typed value at least as well.
std::uint32_t SnapFrequency(std::uint32_t value);

// Packs a value as 4 BCD bytes; values above kMaxFrequency store as
// kMaxFrequency (callers clamp to the band first, so this is a last guard).
FrequencyBytes EncodeFrequency(std::uint32_t value);
// The stored value, or nothing for an empty frequency. Nibbles above 9 count
// with their binary value, so a foreign image still gives a number.
std::optional<std::uint32_t> DecodeFrequency(const FrequencyBytes& stored);

// Typed text to stored bytes: parsed, snapped to the raster, packed. The empty
// text gives FF FF FF FF.
FrequencyBytes TextToFrequencyBytes(std::string_view text);
void TextToFrequency(std::string_view text, MemoryImage& image, int channel, Side side);

// --- Channels --------------------------------------------------------------

// No receive frequency.
bool IsChannelEmpty(const MemoryImage& image, int channel);
// The receive or the transmit frequency is missing.
bool IsChannelIncomplete(const MemoryImage& image, int channel);
// Receive and transmit frequency bytes are identical (two empty fields in
// FF form count as equal).
bool IsSimplex(const MemoryImage& image, int channel);

// --- Band limits -----------------------------------------------------------

// -1 below the lower limit, +1 above the upper limit, 0 inside (limits
// included) or for the empty text.
int CheckFrequencyRange(const BandLimits& limits, std::string_view text);
// "%03d.%05d" of the lower limit for side <= 0, of the upper limit otherwise.
std::string FormatBandLimit(const BandLimits& limits, int side);

// --- Tones -----------------------------------------------------------------
//
// Tone index: 0 none, 1..52 CTCSS, 53..156 DCS normal, 157..260 DCS inverted;
// also the position in the tone list. Stored as a code byte (position in its
// list) and a type byte 0xF8 / 0xF9 / 0xFB; FF FF for none.

constexpr std::uint8_t kToneTypeCtcss = 0xF8;
constexpr std::uint8_t kToneTypeDcsNormal = 0xF9;
constexpr std::uint8_t kToneTypeDcsInverted = 0xFB;

// The code byte is not range-checked, as the radio does not check it either:
// a foreign image can give an index above 260, which names no tone text.
int ToneToIndex(std::uint8_t code, std::uint8_t type);
int ToneToIndex(const MemoryImage& image, int channel, Side side);

struct ToneBytes {
    std::uint8_t code;
    std::uint8_t type;
    bool operator==(const ToneBytes&) const = default;
};
// An index outside 0..260 stores "no tone".
ToneBytes IndexToToneBytes(int index);
void IndexToTone(MemoryImage& image, int channel, Side side, int index);

// --- Settings file ---------------------------------------------------------

// Pairs of hexadecimal digits to bytes ("00400047" -> 00 40 00 47). Like the
// radio's own tools it rejects nothing: any other character gives whatever
// low nibble the digit arithmetic yields, and a missing last character reads
// as a NUL.
std::vector<std::uint8_t> HexToBytes(std::string_view text);

} // namespace qx418
