/*
 * Gives each item its allowed values; numbers outside 9..12, even invalid ones, get 0..255.
 */
#include "factory/calibration_item.h"

namespace qx418 {

NumericRange CalibrationItemRange(int item) {
    if (item >= kFirstSquelchItem && item < kBatteryItem)
        return {0, 127, 1};
    if (item == kBatteryItem)
        return {1, 255, 1};
    return {0, 255, 1};
}

} // namespace qx418
