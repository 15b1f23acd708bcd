/*
 * Sorts a pair of band limits into one of three band classes: both limits are cut to whole MHz and
 * must fall in the same range.
 */
#include "factory/band_class.h"

namespace qx418 {

namespace {

constexpr std::int32_t kUnitsPerMHz = 100000;

bool Within(std::int32_t lowerMHz, std::int32_t upperMHz, std::int32_t from, std::int32_t to) {
    return lowerMHz >= from && lowerMHz <= to && upperMHz >= from && upperMHz <= to;
}

} // namespace

int BandClass(std::int32_t lowerLimit, std::int32_t upperLimit) {
    // For example, 43995000 / 100000 gives 439 (439.95 MHz, truncated), which lands in 400..470.
    const std::int32_t lower = lowerLimit / kUnitsPerMHz;
    const std::int32_t upper = upperLimit / kUnitsPerMHz;
    if (Within(lower, upper, 136, 174))
        return 0;
    if (Within(lower, upper, 400, 470))
        return 1;
    return 2;
}

} // namespace qx418
