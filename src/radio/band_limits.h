#pragma once

#include <cstdint>

namespace qx418 {

// The lower and upper frequency limit of the band the image is programmed
// for, in 10 Hz units (1 MHz = 100000). Derived from setting.ini, never stored
// in a file. The defaults cover 100-500 MHz for a band the settings file does
// not describe.
struct BandLimits {
    static constexpr std::int32_t kDefaultLower = 10000000;
    static constexpr std::int32_t kDefaultUpper = 50000000;

    std::int32_t lower = kDefaultLower;
    std::int32_t upper = kDefaultUpper;

    bool operator==(const BandLimits&) const = default;
};

} // namespace qx418
