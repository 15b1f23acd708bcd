#pragma once

#include <cstdint>

namespace qx418 {

// Milliseconds since an arbitrary start, wrapping like the radio link's
// time-out arithmetic expects (unsigned 32-bit differences stay correct).
std::uint32_t GetTickCount();

// Blocks the calling thread for the given number of milliseconds.
void Sleep(std::uint32_t milliseconds);

} // namespace qx418
