#pragma once

#include <optional>

namespace qx418 {

// Whether the keyboard's Num Lock is on, for the status bar's indicator pane;
// nothing when the desktop does not tell (no X display, no keyboard LEDs).
std::optional<bool> NumLockOn();

} // namespace qx418
