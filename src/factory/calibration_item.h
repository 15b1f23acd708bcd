#pragma once

#include "factory/numeric_range.h"

namespace qx418 {

// The factory calibration values, numbered as the radio numbers them:
// 0..2 transmit frequency, 3..5 high power, 6..8 low power (each at the low,
// middle and high point of the band), 9..11 squelch level 3 (same points),
// 12 battery detection, 13 VOX level 1, 14 VOX level 9.
inline constexpr int kCalibrationItemCount = 15;

// The first squelch threshold; these are 7-bit values on the radio.
inline constexpr int kFirstSquelchItem = 9;
inline constexpr int kBatteryItem = 12;

// The values a technician may give item `item`, in steps of 1: the squelch
// thresholds stop at 127, the battery threshold starts at 1, every other
// value takes the whole byte.
NumericRange CalibrationItemRange(int item);

} // namespace qx418
