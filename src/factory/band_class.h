#pragma once

#include <cstdint>

namespace qx418 {

// The radio's firmware calibrates each of its hardware bands separately, so
// every adjust frame names the band the image is programmed for:
// 0 for VHF (136..174 MHz), 1 for UHF (400..470 MHz), 2 for anything else.
// The limits are the document's band limits in 10 Hz units; only whole MHz
// count (the limits are truncated to MHz before the comparison).
int BandClass(std::int32_t lowerLimit, std::int32_t upperLimit);

} // namespace qx418
