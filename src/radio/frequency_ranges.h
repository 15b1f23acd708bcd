#pragma once

#include "radio/band_limits.h"
#include "radio/memory_image.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

// The frequency ranges (bands) the radio is sold in come from the section
// [FreqRange] of setting.ini, so one program serves every band variant:
//   dataN = 8 hex digits, the band code as the 4 image bytes 0x008..0x00B
//   freqN = the range's name for the range list and printouts
// N runs from 0 and each family stops at its first missing or empty key;
// at most 16 ranges exist. The file is read afresh at every call.
//
// Band code "00400047" is 400-470 MHz: the lower edge is the digits c2 c3 c0
// ("400"), the upper edge c6 c7 c4 ("470"), in whole MHz.

constexpr int kMaxRanges = 16;

// The dataN text of range n, or nothing when the key is missing or empty
// (or n is outside 0..15).
std::optional<std::string> ReadBandCodeText(int n, std::size_t bufferSize,
                                            const std::filesystem::path& settings);

// The first 8 characters of a dataN text as the 4 band-code bytes (a shorter
// text reads NUL for the missing characters).
BandCode DecodeBandCode(std::string_view text);

// The limits a dataN text stands for; each three-digit group reads up to its
// first non-digit ("4A0" gives 4 MHz).
BandLimits LimitsFromBandCodeText(std::string_view text);

// The index of the range whose code equals the image's band code; the last
// one when several do, nothing when none does.
std::optional<int> MatchingBandIndex(const MemoryImage& image,
                                     const std::filesystem::path& settings);
// MatchingBandIndex, or 0 when no range matches.
int FindBandIndex(const MemoryImage& image, const std::filesystem::path& settings);

// The limits of range FindBandIndex, or 100-500 MHz when it has no code.
BandLimits ComputeBandLimits(const MemoryImage& image, const std::filesystem::path& settings);

// Writes the code of range n into the image (left unchanged when range n has
// none) and applies the image defaults. Returns the limits the image now has.
BandLimits SelectBand(MemoryImage& image, int n, const std::filesystem::path& settings);

// The range names freq0, freq1, ... for the range list.
std::vector<std::string> ReadRangeNames(const std::filesystem::path& settings);

} // namespace qx418
