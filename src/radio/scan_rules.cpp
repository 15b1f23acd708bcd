/*
 * Brings the channel-16 scan switch and the priority channel into line with the scan list.
 */
#include "radio/scan_rules.h"

namespace qx418 {

void EnforceScanRules(MemoryImage& image) {
    image.ClearChannel16ScanWithoutScanGroup();
    // A stored value outside 1..16 reads as 0, so IsScanned never sees it.
    const int priority = image.PriorityChannel();
    if (priority != 0 && !image.IsScanned(priority))
        image.SetPriorityChannel(0);
}

} // namespace qx418
