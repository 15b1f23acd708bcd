#pragma once

#include "radio/memory_image.h"

namespace qx418 {

// The settings that hang on the scan list follow it: without two scanned
// channels the channel-16 scan switch is cleared, and a priority channel the
// radio does not scan is switched off (a stored value above 16 names no
// channel and is left alone). Applied where an image enters the document (a
// file, a read from the radio, a new document) and where an edit that can
// change the scan list is committed, to the finished edit rather than channel
// by channel, so a paste of several channels is judged by what it leaves.
// Showing an image never applies them: the views show what the radio makes
// of the bytes.
void EnforceScanRules(MemoryImage& image);

} // namespace qx418
